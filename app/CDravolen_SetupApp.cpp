#include "app/CDravolen_SetupApp.h"

#include "app/CDravolen_SetupDlg.h"

bool CDravolen_SetupApp::InitInstance()
{
    CDravolen_SetupDlg dialog;
    dialog.exec();
    return false;
}
