// Dravolen_Setup: the VELDO USB Link utility's window.
#include <QApplication>

#include "app/CDravolen_SetupApp.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CDravolen_SetupApp app;
    app.InitInstance();
    return app.exitCode;
}
