// Dravolen_Tour: runs the window's scripted tour (Tour.h) into the folder VELDO_TOUR names,
// against whatever link the window finds (VELDO_EXTRA_PORTS names a simulator's).
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/CDravolen_SetupDlg.h"
#include "app/CloseOnSessionEnd.h"
#include "app/CloseOnSignals.h"
#include "app/TraceFromEnvironment.h"
#include "app/WindowLanguage.h"
#include "app/tour/Tour.h"

int main(int argc, char** argv)
{
    const QString folder = TourFolderFromEnvironment();
    if (folder.isEmpty()) {
        std::fputs("Usage: VELDO_TOUR=FOLDER Dravolen_Tour [--lang LANGUAGE] [Qt's options]\n"
                   "Runs the window's scripted tour and saves a screenshot of each step in FOLDER.\n",
                   stderr);
        return 64;  // EX_USAGE, as veldo-link
    }
    StartTraceFromEnvironment("Dravolen_Tour " VELDO_VERSION);
    QApplication application(argc, argv);
    WindowLanguage::InstallForProcess(QCoreApplication::arguments());
    QGuiApplication::setDesktopFileName(QStringLiteral("example.dravolenracing.VeldoUsbLink"));
    int exitCode = 1;
    {
        // The same window as Dravolen_Setup's, its message boxes saved and answered by the tour.
        Tour tour(folder);
        CDravolen_SetupDlg::Environment environment;
        environment.messageBoxes = &tour.Boxes();
        CDravolen_SetupDlg dialog(environment);
        const CloseOnSignals closeOnSignals(&dialog);
        const CloseOnSessionEnd closeOnSessionEnd(&dialog);
        QTimer::singleShot(0, &dialog, [&] { exitCode = tour.Run(dialog) ? 0 : 1; });
        dialog.exec();
    }
    FinishTrace();
    return exitCode;
}
