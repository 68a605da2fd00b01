#include "link/LinkPort.h"

#include <vector>

#include "link/LinkTrace.h"
#include "platform/SerialLine.h"

namespace {

// The process's trace, when it is on; the clock is read only then.
LinkTrace* ActiveTrace()
{
    LinkTrace& trace = LinkTrace::OfProcess();
    return trace.IsOn() ? &trace : nullptr;
}

LinkTrace::Clock::time_point Now()
{
    return LinkTrace::Clock::now();
}

}  // namespace

LinkPort::LinkPort() = default;

LinkPort::~LinkPort()
{
    Close();
}

std::string LinkPort::PathOf(const std::string& name)
{
    // "ttyUSB0" -> "/dev/ttyUSB0", "COM5" -> "\\.\COM5"; a path is used as it stands.
    return SerialLine::PathOfPortName(name);
}

bool LinkPort::Open(const std::string& name)
{
    if (IsOpen()) {
        return false;
    }
    LinkTrace* const trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    if (name.empty()) {
        lastOpenError = {SerialLine::OpenFailure::Missing, 0};
    } else {
        handle = SerialLine::OpenExclusive(PathOf(name), &lastOpenError);
    }
    if (trace) trace->Opened(began, name.empty() ? name : PathOf(name), lastOpenError);
    return IsOpen();
}

void LinkPort::Close()
{
    if (!IsOpen()) {
        return;
    }
    LinkTrace* const trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    SerialLine::CloseExclusive(handle);
    handle = kClosed;
    if (trace) trace->Closed(began);
}

bool LinkPort::Purge()
{
    if (!IsOpen()) {
        return false;
    }
    LinkTrace* const trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    const bool purged = SerialLine::FlushBoth(handle);
    if (trace) trace->Purged(began, purged);
    return purged;
}

bool LinkPort::Read(std::uint8_t count, std::uint8_t* buffer, std::uint32_t timeoutMs)
{
    std::size_t arrived = 0;
    return ReadCounted(buffer, count, timeoutMs, arrived) == SerialLine::IoResult::Ok;
}

SerialLine::IoResult LinkPort::ReadCounted(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs,
                                           std::size_t& arrived)
{
    arrived = 0;
    if (!IsOpen() || buffer == nullptr) {
        return SerialLine::IoResult::Error;
    }
    LinkTrace* const trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    const SerialLine::IoResult result = SerialLine::ReadExact(handle, buffer, count, timeoutMs, &arrived);
    if (trace) trace->Read(began, buffer, arrived, count, timeoutMs, result);
    return result;
}

bool LinkPort::Write(std::uint8_t count, const std::uint8_t* buffer)
{
    if (!IsOpen() || buffer == nullptr) {
        return false;
    }
    LinkTrace* const trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    // Bounded, never endless: a line that takes nothing for seconds is as good as gone.
    const bool written = SerialLine::WriteAll(handle, buffer, count, SerialLine::WriteTimeoutMs(count)) ==
                         SerialLine::IoResult::Ok;
    if (trace) trace->Wrote(began, buffer, count, written);
    return written;
}

bool LinkPort::SendCommand(std::uint8_t command)
{
    if (!Purge()) {
        return false;
    }
    if (!Write(1, &command)) {
        return false;
    }
    if (noEcho != 0) {
        return true;
    }
    return Read(1, rxBuffer, kEchoTimeoutMs);
}

bool LinkPort::DrainAndPurge(std::uint32_t quietMs, std::uint32_t maxMs)
{
    if (!IsOpen()) {
        return false;
    }
    LinkTrace* const trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    std::vector<std::uint8_t> discarded;
    const SerialLine::IoResult drained = SerialLine::DrainUntilQuiet(handle, quietMs, maxMs, trace ? &discarded : nullptr);
    if (trace) trace->Drained(began, discarded, drained);
    if (drained == SerialLine::IoResult::HangUp || drained == SerialLine::IoResult::Error) {
        return false;
    }
    return Purge();
}
