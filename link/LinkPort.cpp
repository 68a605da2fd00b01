#include "link/LinkPort.h"

#include "platform/SerialLine.h"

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
    if (name.empty()) {
        lastOpenError = {SerialLine::OpenFailure::Missing, 0};
        return false;
    }
    handle = SerialLine::OpenExclusive(PathOf(name), &lastOpenError);
    return IsOpen();
}

void LinkPort::Close()
{
    if (!IsOpen()) {
        return;
    }
    SerialLine::CloseExclusive(handle);
    handle = kClosed;
}

bool LinkPort::Purge()
{
    return IsOpen() && SerialLine::FlushBoth(handle);
}

bool LinkPort::Read(std::uint8_t count, std::uint8_t* buffer, std::uint32_t timeoutMs)
{
    if (!IsOpen() || buffer == nullptr) {
        return false;
    }
    return SerialLine::ReadExact(handle, buffer, count, timeoutMs) == SerialLine::IoResult::Ok;
}

bool LinkPort::Write(std::uint8_t count, const std::uint8_t* buffer)
{
    if (!IsOpen() || buffer == nullptr) {
        return false;
    }
    // Bounded, never endless: a line that takes nothing for seconds is as good as gone.
    return SerialLine::WriteAll(handle, buffer, count, SerialLine::WriteTimeoutMs(count)) ==
           SerialLine::IoResult::Ok;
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
    const SerialLine::IoResult drained = SerialLine::DrainUntilQuiet(handle, quietMs, maxMs);
    if (drained == SerialLine::IoResult::HangUp || drained == SerialLine::IoResult::Error) {
        return false;
    }
    return Purge();
}
