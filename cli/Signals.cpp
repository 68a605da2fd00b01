#include "cli/Signals.h"

#include <csignal>

#include "platform/SerialLine.h"

namespace cli {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
volatile std::sig_atomic_t g_deferStops = 0;

void EndNow(int signal)
{
    SerialLine::RestoreAllForExit();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void OnStopSignal(int signal)
{
    if (g_deferStops != 0 && g_stopSignal == 0) {
        g_stopSignal = signal;
        return;
    }
    EndNow(signal);
}

}  // namespace

void InstallSignalHandling()
{
    std::signal(SIGPIPE, SIG_IGN);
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

int ReceivedStopSignal()
{
    return g_stopSignal;
}

StopBetweenPackets::StopBetweenPackets()
{
    g_deferStops = 1;
}

StopBetweenPackets::~StopBetweenPackets()
{
    g_deferStops = 0;
}

}  // namespace cli
