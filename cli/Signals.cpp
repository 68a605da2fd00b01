/*
 * Holds the stop state that signal handlers write and commands read: one atomic says whether stops
 * are deferred, the other keeps the first signal noted meanwhile.
 */
#include "cli/Signals.h"

#include <atomic>
#include <csignal>
#include <string>

#include "cli/CliCommon.h"
#include "cli/StopRequests.h"

namespace cli {

namespace {

std::atomic<int> g_stopSignal{0};
std::atomic<bool> g_deferStops{false};

}  // namespace

bool NoteStopRequest(int signal)
{
    if (!g_deferStops.load()) return false;
    int none = 0;
    // Succeeds only while the stored value is 0, so a second request returns false and leaves the
    // first number in place.
    return g_stopSignal.compare_exchange_strong(none, signal);
}

bool StopsDeferred()
{
    return g_deferStops.load();
}

int ReceivedStopSignal()
{
    return g_stopSignal.load();
}

int StoppedStatus(int signal)
{
    return signal == SIGINT ? kExitInterrupted : kExitFailure;
}

int ReportStopped()
{
    const int signal = ReceivedStopSignal();
    std::string name = signal == SIGINT ? "SIGINT (Ctrl-C)" : signal == SIGTERM ? "SIGTERM" : "a signal";
#ifdef SIGHUP
    if (signal == SIGHUP) name = "SIGHUP";
#endif
    PrintError("stopped by " + name);
    return StoppedStatus(signal);
}

StopAtSafePoints::StopAtSafePoints()
{
    g_deferStops.store(true);
}

StopAtSafePoints::~StopAtSafePoints()
{
    // The noted signal is kept, so ReceivedStopSignal still reports it afterwards.
    g_deferStops.store(false);
}

}  // namespace cli
