#include "app/CDravolen_SetupApp.h"

#include <QTimer>

#include "app/CDravolen_SetupDlg.h"
#include "app/CloseOnSessionEnd.h"
#include "app/CloseOnSignals.h"
#include "app/Tour.h"

bool CDravolen_SetupApp::InitInstance()
{
    const QString tourFolder = TourFolderFromEnvironment();
    if (tourFolder.isEmpty()) {
        CDravolen_SetupDlg::Environment environment;
        environment.port = port;
        CDravolen_SetupDlg dialog(environment);
        // SIGINT, SIGTERM and SIGHUP, and logging off, close the window as its close box does.
        const CloseOnSignals closeOnSignals(&dialog);
        const CloseOnSessionEnd closeOnSessionEnd(&dialog);
        dialog.exec();
        return false;
    }

    // A scripted tour drives the same window from inside its own event loop.
    Tour tour(tourFolder);
    CDravolen_SetupDlg::Environment environment;
    environment.messageBoxes = &tour.Boxes();
    environment.port = port;
    CDravolen_SetupDlg dialog(environment);
    const CloseOnSignals closeOnSignals(&dialog);
    const CloseOnSessionEnd closeOnSessionEnd(&dialog);
    QTimer::singleShot(0, &dialog, [&] { exitCode = tour.Run(dialog) ? 0 : 1; });
    dialog.exec();
    return false;
}
