/*
 * Runs an update's exchanges over a LinkPort it only borrows, so the port must outlive this
 * object.
 */
#include "link/PortLine.h"

#include <algorithm>

#include "platform/Clock.h"

bool PortLine::Purge()
{
    return port_.Purge();
}

bool PortLine::Write(const std::uint8_t* data, std::size_t count)
{
    // LinkPort writes at most 255 bytes a call; an update's packets never hold more.
    while (count > 0) {
        // 600 bytes go out as 255, 255 and 90; when a part fails, the parts before it have already
        // been written.
        const std::size_t part = std::min<std::size_t>(count, 255);
        if (!port_.Write(static_cast<std::uint8_t>(part), data)) return false;
        data += part;
        count -= part;
    }
    return true;
}

ExchangeLine::ReadResult PortLine::Read(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs,
                                        std::size_t& arrived, const std::function<bool()>& stopRequested)
{
    switch (port_.ReadCounted(buffer, count, timeoutMs, arrived, stopRequested, kStopSliceMs)) {
    case SerialLine::IoResult::Ok: return ReadResult::Ok;
    case SerialLine::IoResult::Timeout: return ReadResult::Timeout;
    case SerialLine::IoResult::HangUp:
    case SerialLine::IoResult::Error: break;
    }
    // Callers see a hang-up and a line error as one result.
    return ReadResult::HangUp;
}

void PortLine::Close()
{
    port_.Close();
}

std::uint64_t PortLine::NowMs()
{
    return MonotonicMs();
}

// The call inside needs its leading ::, or this method would call itself without end.
void PortLine::SleepMs(std::uint32_t ms)
{
    ::SleepMs(ms);
}
