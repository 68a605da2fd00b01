/*
 * Wraps the steady clock, whose starting point is unspecified: only the difference between two
 * readings means anything.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

std::uint64_t MonotonicMs()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(std::uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
