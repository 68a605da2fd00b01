/*
 * Carries out the serial channel's operations on one handle, with SerialLine doing the system
 * calls and this code adding the open/closed state and the tracing. Each traced operation follows
 * one pattern: refuse if the port's state does not allow it, sample which traces are on, note the
 * start time, do the transfer, then tell the traces the outcome. Open sets the handle that the
 * transfers need, and Close resets it. Read is a thin form of ReadCounted, and SendCommand is
 * built from Purge, Write and Read, so a command shows up in a trace as those separate steps.
 */
#include "link/LinkPort.h"

#include <algorithm>
#include <vector>

#include "link/LinkTrace.h"
#include "link/Protocol.h"
#include "platform/Clock.h"
#include "platform/SerialLine.h"

namespace {

// The traces that are on: the process's file and the in-memory record of the last update
// (each may be on without the other); the clock is read only when one is.
struct ActiveTraces {
    LinkTrace* file = nullptr;
    LinkTrace* memory = nullptr;
    explicit operator bool() const { return file || memory; }
    // Runs the event once for each trace that is on, so up to twice and possibly not at all; an
    // event should only report, never do work the transfer depends on.
    template <typename Event> void Tell(const Event& event) const
    {
        if (file) event(*file);
        if (memory) event(*memory);
    }
};

// Sampled once per operation: a trace switched on halfway through is not told of that operation,
// whose start time may never have been taken.
ActiveTraces ActiveTrace()
{
    LinkTrace& file = LinkTrace::OfProcess();
    LinkTrace& memory = LinkTrace::OfLastUpdate();
    return {file.IsOn() ? &file : nullptr, memory.IsOn() ? &memory : nullptr};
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
    const ActiveTraces trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    // An empty name is refused here because PathOf would turn it into the bare device directory;
    // the handle stays kClosed, so the call returns false.
    if (name.empty()) {
        lastOpenError = {SerialLine::OpenFailure::Missing, 0};
    } else {
        handle = SerialLine::OpenExclusive(PathOf(name), &lastOpenError);
    }
    openedPath = IsOpen() ? PathOf(name) : std::string();
    trace.Tell([&](LinkTrace& t) { t.Opened(began, name.empty() ? name : PathOf(name), lastOpenError); });
    return IsOpen();
}

void LinkPort::Close()
{
    if (!IsOpen()) {
        return;
    }
    const ActiveTraces trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    SerialLine::CloseExclusive(handle);
    // Resetting the handle makes a later Close, including the destructor's, return early instead
    // of closing the same descriptor twice.
    handle = kClosed;
    openedPath.clear();
    trace.Tell([&](LinkTrace& t) { t.Closed(began); });
}

bool LinkPort::Purge()
{
    if (!IsOpen()) {
        return false;
    }
    const ActiveTraces trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    const bool purged = SerialLine::FlushBoth(handle);
    trace.Tell([&](LinkTrace& t) { t.Purged(began, purged); });
    return purged;
}

bool LinkPort::Read(std::uint8_t count, std::uint8_t* buffer, std::uint32_t timeoutMs)
{
    std::size_t arrived = 0;
    return ReadCounted(buffer, count, timeoutMs, arrived) == SerialLine::IoResult::Ok;
}

SerialLine::IoResult LinkPort::ReadCounted(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs,
                                           std::size_t& arrived, const std::function<bool()>& stopRequested,
                                           std::uint32_t sliceMs)
{
    arrived = 0;
    if (!IsOpen() || buffer == nullptr) {
        return SerialLine::IoResult::Error;
    }
    const ActiveTraces trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    SerialLine::IoResult result = SerialLine::IoResult::Timeout;
    if (!stopRequested || sliceMs == 0) {
        result = SerialLine::ReadExact(handle, buffer, count, timeoutMs, &arrived);
    } else {
        // One deadline covers all slices, so slicing does not lengthen the wait. With timeoutMs
        // 250 and sliceMs 100 a silent line is read for 100, 100 and then 50 ms.
        const std::uint64_t deadline = MonotonicMs() + timeoutMs;
        for (;;) {
            const std::uint64_t now = MonotonicMs();
            const std::uint32_t left = now >= deadline ? 0 : static_cast<std::uint32_t>(deadline - now);
            std::size_t got = 0;
            result = SerialLine::ReadExact(handle, buffer + arrived, count - arrived, std::min(left, sliceMs), &got);
            arrived += got;
            // Ends on success or failure, after the slice that used up the remaining time, or on a
            // stop request. The request is looked at only after a slice timed out, so bytes
            // already waiting are still read.
            if (result != SerialLine::IoResult::Timeout || left <= sliceMs || stopRequested()) break;
        }
    }
    trace.Tell([&](LinkTrace& t) { t.Read(began, buffer, arrived, count, timeoutMs, result); });
    return result;
}

bool LinkPort::Write(std::uint8_t count, const std::uint8_t* buffer)
{
    if (!IsOpen() || buffer == nullptr) {
        return false;
    }
    const ActiveTraces trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    // Bounded, never endless: a line that takes nothing for seconds is as good as gone.
    const bool written =
        SerialLine::WriteAll(handle, buffer, count, SerialLine::WriteTimeoutMs(count)) == SerialLine::IoResult::Ok;
    trace.Tell([&](LinkTrace& t) { t.Wrote(began, buffer, count, written); });
    return written;
}

bool LinkPort::SendCommand(std::uint8_t command, std::uint8_t* echo)
{
    if (!Purge()) {
        return false;
    }
    if (!Write(1, &command)) {
        return false;
    }
    std::uint8_t received = 0;
    if (!Read(1, &received, Protocol::kEchoLimitMs)) {
        return false;
    }
    // The echo is handed over without being compared: true means that a byte came back, and the
    // caller decides whether it is the right one.
    if (echo != nullptr) {
        *echo = received;
    }
    return true;
}

bool LinkPort::DrainAndPurge(std::uint32_t quietMs, std::uint32_t maxMs)
{
    if (!IsOpen()) {
        return false;
    }
    const ActiveTraces trace = ActiveTrace();
    const auto began = trace ? Now() : LinkTrace::Clock::time_point{};
    std::vector<std::uint8_t> discarded;
    const SerialLine::IoResult drained =
        SerialLine::DrainUntilQuiet(handle, quietMs, maxMs, trace ? &discarded : nullptr);
    trace.Tell([&](LinkTrace& t) { t.Drained(began, discarded, drained); });
    // Only a lost line ends here; a drain that ran into its time limit still goes on to the purge.
    if (drained == SerialLine::IoResult::HangUp || drained == SerialLine::IoResult::Error) {
        return false;
    }
    return Purge();
}
