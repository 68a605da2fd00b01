// Dravolen_Setup: the VELDO USB Link utility's window.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/CDravolen_SetupApp.h"
#include "app/InformationOptions.h"
#include "app/PortOption.h"
#include "app/TraceFromEnvironment.h"
#include "app/WindowLanguage.h"
#include "platform/CommandLine.h"
#include "platform/StandardStreams.h"

#ifdef _WIN32
#include <windows.h>

namespace {
// The installer and the uninstaller look for this name to tell that the window is running
// and ask for it to be closed first (dist/windows/NSIS.template.in uses the same name).
// Global: a copy run by another user on the same machine counts too.
constexpr const wchar_t* kRunningMutexName = L"Global\\DravolenRacing.VeldoUsbLink.Running";
}  // namespace
#endif

int main(int argc, char** argv)
{
    // Before Qt or the link opens anything: the serial port must never become descriptor
    // 0, 1 or 2, where Qt's own messages go.
    if (const StandardStreams::Reopened streams = StandardStreams::EnsureOpen(); streams.unusable >= 0) {
        // The next file opened would take the closed number: neither Qt nor a port may.
        std::fprintf(stderr, "Dravolen_Setup: %s is closed and /dev/null cannot take its place (%s)\n",
                     StandardStreams::NameOf(streams.unusable), std::strerror(streams.systemError));
        return 71;  // EX_OSERR, as veldo-link
    }
    // --help and --version print their text and end here: no display, no window, no trace.
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    if (const auto text = InformationOptions::Answer({arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()},
                                                     VELDO_VERSION)) {
        std::fputs(text->c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 74;  // EX_IOERR, as veldo-link
    }
    // --port NAME: a wrong use is said before anything is opened.
    const PortOption::Reading port =
        PortOption::Read({arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()});
    if (!port.error.empty()) {
        std::fprintf(stderr, "Dravolen_Setup: %s\n", port.error.c_str());
        return 64;  // EX_USAGE, as veldo-link
    }
#ifdef SIGXFSZ
    // A trace written past the process's file-size limit (ulimit -f) fails with EFBIG, as on
    // a full disk, instead of ending the program in the middle of an update.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef _WIN32
    // Held until the process ends, when the system closes it; a failure changes nothing
    // but what the installer can tell.
    CreateMutexW(nullptr, FALSE, kRunningMutexName);
#endif
    StartTraceFromEnvironment("Dravolen_Setup " VELDO_VERSION);
    QApplication application(argc, argv);
    // English, German or Simplified Chinese: --lang CODE, VELDO_LANG, or the system's.
    WindowLanguage::InstallForProcess(QCoreApplication::arguments());
    // Lets a desktop match the window to its launcher and icon (the .desktop file's name).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.dravolenracing.VeldoUsbLink"));
    int exitCode = 0;
    {
        CDravolen_SetupApp app;
        app.port = port.port.value_or(std::string());
        app.InitInstance();
        exitCode = app.exitCode;
    }
    // The window and its port are gone: the trace has all there is.
    FinishTrace();
    return exitCode;
}
