// The serial line's rules that hold on every platform: reading a whole count, draining a
// line until it falls quiet, and the time a write may take. The system calls are in
// SerialLinePosix.cpp and SerialLineWin32.cpp.
#include "platform/SerialLine.h"

#include "platform/SerialLineSystem.h"

namespace SerialLine {

int RemainingMs(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
        return 0;
    }
    // Rounds up, so 0.3 ms left gives 1 and not 0; a nonzero remainder is never reported as time
    // already over.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > 0x7fffffff ? 0x7fffffff : static_cast<int>(ms);
}

IoResult DrainUntilQuiet(int fd, std::uint32_t quietMs, std::uint32_t maxMs, std::vector<std::uint8_t>* discarded)
{
    if (fd < 0) {
        return IoResult::Error;
    }
    const auto end = Clock::now() + std::chrono::milliseconds(maxMs);
    auto quietUntil = Clock::now() + std::chrono::milliseconds(quietMs);
    for (;;) {
        std::uint8_t discard[256];
        std::size_t got = 0;
        // Waits until the earlier of the two limits, so neither a quiet spell nor the total time
        // is overrun by this wait.
        const IoResult result = ReadAvailable(fd, quietUntil < end ? quietUntil : end, discard, sizeof discard, got);
        const auto now = Clock::now();
        if (result == IoResult::Timeout) {
            // Quiet is tested before the total limit, so a line that falls quiet just as the time
            // runs out still counts as Ok.
            if (now >= quietUntil) {
                return IoResult::Ok;
            }
            if (now >= end) {
                return IoResult::Timeout;
            }
            continue;
        }
        // Done before the result is judged, so bytes delivered along with a hang-up or an error
        // are kept too.
        if (discarded != nullptr) {
            discarded->insert(discarded->end(), discard, discard + got);
        }
        if (result != IoResult::Ok) {
            return result;
        }
        // Every successful read restarts the quiet period. With 50 ms of quiet and a 200 ms limit,
        // a byte every 20 ms keeps pushing it back until the limit gives Timeout.
        quietUntil = now + std::chrono::milliseconds(quietMs);
        if (now >= end) {
            return IoResult::Timeout;
        }
    }
}

// The added 19199 rounds the division up: 1 byte gives 39199 / 19200 = 2, so 2002 ms, and 19200
// bytes give 22000 ms.
std::uint32_t WriteTimeoutMs(std::size_t count)
{
    // 10 bits a byte at 19200 baud: count * 10000 / 19200 ms, doubled.
    return 2000 + static_cast<std::uint32_t>((count * 20000 + 19199) / 19200);
}

IoResult ReadExact(int fd, std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs, std::size_t* arrived)
{
    std::size_t got = 0;
    // Lets the loop count through one pointer whether or not the caller asked for the number.
    if (arrived == nullptr) {
        arrived = &got;
    }
    *arrived = 0;
    if (fd < 0) {
        return IoResult::Error;
    }
    if (count == 0) {
        return IoResult::Ok;
    }
    // One deadline covers all the reads together, so bytes trickling in do not extend the time
    // allowed.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::size_t more = 0;
        // Each pass asks only for what is still lacking and stores it behind what has arrived, so
        // bytes beyond the count are not requested.
        const IoResult result = ReadAvailable(fd, deadline, buffer + *arrived, count - *arrived, more);
        if (result != IoResult::Ok) {
            return result;
        }
        *arrived += more;
        if (*arrived == count) {
            return IoResult::Ok;
        }
    }
}

}  // namespace SerialLine
