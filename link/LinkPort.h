#pragma once
// The serial channel to the USB Link: raw 19200 8N1, opened exclusively, with
// blocking transfers bounded by time. Every written byte comes back as an echo.
//
// Threads: a LinkPort is not shared. One thread at a time uses it, and who that is is the
// update session's rule (firmware/UpdateSession.h): the polling thread while no update
// runs, the update's worker from the moment the run stops polling until its worker ends.
// Nothing here locks; a second user at the same time would interleave bytes on the line.
//
// Every open, purge, drain, close and every byte written and read is also told to the
// process's trace (link/LinkTrace.h) while it is on, and to the record of the last update
// (LinkTrace::OfLastUpdate) while that is on.
//
// What a call leaves on the line:
// - Read returns false when its time limit passes first: the bytes that did arrive are
//   consumed and lost, and a reply still on its way arrives later, unread. The next
//   exchange must not take it for its own: SendCommand purges first, and an update's
//   exchanges account for every byte that arrives (firmware/UpdateExchange.h).
// - A hang-up (the adapter pulled out) fails every Read, Write and DrainAndPurge at once;
//   the port stays open until Close, and nothing it does will succeed again.
// - Write blocks until every byte is queued, bounded by the time the line needs for them;
//   the bytes then leave at the line's pace while the echo is read.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/SerialLine.h"

class LinkPort {
public:
    static constexpr int kClosed = -1;

    LinkPort();
    ~LinkPort();
    LinkPort(const LinkPort&) = delete;
    LinkPort& operator=(const LinkPort&) = delete;

    // A name beginning with "/", "./" or "../" is a path; any other is looked up under "/dev/"
    // (Windows: "COM5" is opened as "\\.\COM5"; see SerialLine::PathOfPortName). True only
    // when the port is open and configured; on false the port is closed and lastOpenError
    // says why.
    bool Open(const std::string& name);
    // The path a port name stands for: "/dev/" + name, or the name when it is a path
    // (Windows: "\\.\" + name).
    static std::string PathOf(const std::string& name);
    // Closes the port if it is open; closing a closed port does nothing.
    void Close();
    // Discards both directions' queued bytes. Fails on a closed port.
    bool Purge();
    // True only when all `count` bytes arrived within `timeoutMs`. A hang-up fails at once.
    bool Read(std::uint8_t count, std::uint8_t* buffer, std::uint32_t timeoutMs);
    // The same read, telling how it ended and how many bytes did arrive (also on a timeout).
    // With `stopRequested`, the wait looks at it every `sliceMs` and ends early (Timeout)
    // when it is true; the trace sees one read either way.
    SerialLine::IoResult ReadCounted(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs,
                                     std::size_t& arrived, const std::function<bool()>& stopRequested = {},
                                     std::uint32_t sliceMs = 100);
    // True only when all `count` bytes were written.
    bool Write(std::uint8_t count, const std::uint8_t* buffer);
    // Purge, write one byte, read its echo within 500 ms. True only when the echo came;
    // `echo`, when given, then holds the byte that came back (left as it was on false).
    bool SendCommand(std::uint8_t command, std::uint8_t* echo = nullptr);
    // Reads and discards until nothing has arrived for `quietMs` (at most `maxMs` in all),
    // then purges: the next exchange starts on a clean line even when a late reply was
    // still on its way. False on a closed or hung-up port.
    bool DrainAndPurge(std::uint32_t quietMs, std::uint32_t maxMs);

    bool IsOpen() const { return handle != kClosed; }

    // The path of the open port ("/dev/ttyUSB0"); empty while closed.
    const std::string& Path() const { return openedPath; }

    int handle = kClosed;                 // the serial line (a file descriptor on POSIX), kClosed when closed
    SerialLine::OpenError lastOpenError;  // why the last Open failed (failure None after a success)
    std::string openedPath;               // Path()
};
