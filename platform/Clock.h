#pragma once
// Monotonic milliseconds, the stand-in for the platform's tick counter.
#include <cstdint>

std::uint64_t MonotonicMs();
void SleepMs(std::uint32_t ms);
