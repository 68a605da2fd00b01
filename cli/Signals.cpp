#include "cli/Signals.h"

#include <atomic>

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

StopBetweenPackets::StopBetweenPackets()
{
    g_deferStops.store(true);
}

StopBetweenPackets::~StopBetweenPackets()
{
    g_deferStops.store(false);
}

}  // namespace cli
