// Dravolen_Setup: the VELDO USB Link utility's window.
#include <QApplication>

#include "app/CDravolen_SetupApp.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Lets a desktop match the window to its launcher and icon (the .desktop file's name).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.dravolenracing.VeldoUsbLink"));
    CDravolen_SetupApp app;
    app.InitInstance();
    return app.exitCode;
}
