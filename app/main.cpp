// Dravolen_Setup: the VELDO USB Link utility's window.
#include <QApplication>

#include <cstdio>
#include <string>

#include "app/CDravolen_SetupApp.h"
#include "link/LinkTrace.h"
#include "platform/StandardStreams.h"

namespace {

// VELDO_TRACE=FILE: a record of every byte over the serial line (link/LinkTrace.h), for a bug
// report. A file that cannot be created is said on stderr; the window runs all the same.
void StartTraceFromEnvironment()
{
    const std::string path = qEnvironmentVariable("VELDO_TRACE").toStdString();
    if (path.empty()) return;
    std::string reason;
    if (!LinkTrace::OfProcess().Start(path, "Dravolen_Setup " VELDO_VERSION, reason)) {
        std::fprintf(stderr, "Dravolen_Setup: cannot create the trace file %s: %s\n", path.c_str(), reason.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Before Qt or the link opens anything: the serial port must never become descriptor
    // 0, 1 or 2, where Qt's own messages go.
    StandardStreams::EnsureOpen();
    StartTraceFromEnvironment();
    QApplication application(argc, argv);
    // Lets a desktop match the window to its launcher and icon (the .desktop file's name).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.dravolenracing.VeldoUsbLink"));
    int exitCode = 0;
    {
        CDravolen_SetupApp app;
        app.InitInstance();
        exitCode = app.exitCode;
    }
    // The window and its port are gone: the trace has all there is.
    LinkTrace::OfProcess().Stop();
    if (LinkTrace::OfProcess().WriteFailed()) {
        std::fprintf(stderr, "Dravolen_Setup: the trace is incomplete: %s\n", LinkTrace::OfProcess().WriteError().c_str());
    }
    return exitCode;
}
