#pragma once
// What each platform's serial line (SerialLinePosix.cpp, SerialLineWin32.cpp) gives the
// shared rules in SerialLine.cpp: one wait for whatever bytes arrive, bounded by a deadline.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/SerialLine.h"

namespace SerialLine {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, rounded up so that a wait never ends early.
int RemainingMs(Clock::time_point deadline);

// Waits until `deadline` for bytes and takes what is there, at most `max`: Ok with `got`
// above 0, Timeout when the deadline passed with nothing, HangUp or Error as the line
// says. Bytes that arrive together with a hang-up are taken first; a hang-up with nothing
// left to read ends the transfer at once, never spins.
IoResult ReadAvailable(int line, Clock::time_point deadline, std::uint8_t* buffer, std::size_t max, std::size_t& got);

}  // namespace SerialLine
