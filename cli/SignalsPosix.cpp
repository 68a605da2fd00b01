#include "cli/Signals.h"

#include <csignal>

#include "cli/StopRequests.h"
#include "platform/SerialLine.h"

namespace cli {

namespace {

void EndNow(int signal)
{
    SerialLine::RestoreAllForExit();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void OnStopSignal(int signal)
{
    if (!NoteStopRequest(signal)) EndNow(signal);
}

}  // namespace

void InstallSignalHandling()
{
    std::signal(SIGPIPE, SIG_IGN);
    // A file written past the process's size limit (ulimit -f) fails with EFBIG instead of
    // ending the program: a trace that reaches it stops as on a full disk, and the update
    // goes on.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a wait on the device is woken, sees its deadline and carries on.
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace cli
