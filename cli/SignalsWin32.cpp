// Windows has no SIGPIPE, SIGTERM or SIGHUP to catch: Ctrl-C and Ctrl-Break stand for
// SIGINT, closing the console window, logging off and shutting down for SIGTERM. The
// console calls the handler on a thread of its own.
#include "cli/Signals.h"

#include <csignal>

#include <windows.h>

#include "cli/StopRequests.h"
#include "platform/SerialLine.h"

namespace cli {

namespace {

BOOL WINAPI OnConsoleControl(DWORD event)
{
    const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    const int signal = interrupt ? SIGINT : SIGTERM;
    if (NoteStopRequest(signal)) {
        if (interrupt) return TRUE;  // the command stops at its next safe point
        // The process ends when this returns (Windows allows about 5 s): give the command
        // that long to stop and close its port in order.
        for (int waited = 0; waited < 4000 && StopsDeferred(); waited += 50) Sleep(50);
    }
    SerialLine::RestoreAllForExit();
    // As a shell reports a program ended by the signal: 128 + its number (130 for Ctrl-C).
    ExitProcess(128 + static_cast<UINT>(signal));
}

}  // namespace

void InstallSignalHandling()
{
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

}  // namespace cli
