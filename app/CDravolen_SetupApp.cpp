#include "app/CDravolen_SetupApp.h"

#include "app/CDravolen_SetupDlg.h"
#include "app/CloseOnSessionEnd.h"
#include "app/CloseOnSignals.h"

bool CDravolen_SetupApp::InitInstance()
{
    CDravolen_SetupDlg::Environment environment;
    environment.port = port;
    CDravolen_SetupDlg dialog(environment);
    // SIGINT, SIGTERM and SIGHUP, and logging off, close the window as its close box does.
    const CloseOnSignals closeOnSignals(&dialog);
    const CloseOnSessionEnd closeOnSessionEnd(&dialog);
    dialog.exec();
    return false;
}
