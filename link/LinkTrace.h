#pragma once
// A record of what went over the serial line, as text, for a bug report: every byte
// written and read, with the port's open, purge, drain and close, each with its time in
// milliseconds since the trace started.
//
// One exchange a line: a write starts a line, and the Reads that follow it, up to the
// next write or port event, go on the same line, each Read's bytes after the one before,
// separated by " | " and ending in its time after the write. For example (the file's header
// lines say what the columns hold; a Read with no write before it has a "read" line of its
// own):
//
//      0.235  open   /dev/pts/1 ok
//    502.988  purge
//    503.019  write  > D5 < D5 (+1.108) | 26 (+1.130)
//    551.072  write  > 3A 00 00 00 01 FF < 3A 00 00 00 01 FF (+0.242) | (+2008.178, timeout: 0 of 1 bytes in 2000 ms)
//   2559.292  drain  discarded nothing in 55.934 ms (quiet)
//   5815.589  close
//
// Names (the port's, the program's) are written with their control characters escaped as
// \xNN (platform/PrintableText.h): every event is one line, whatever a name holds.
//
// Thread-safe: the window's polling thread and its update worker use the port at different
// times; every event takes a lock for the time it needs to format a few bytes into a
// buffer. The file is written by a thread of the trace's own, never by the thread that
// talks to the device: it takes the buffer (swapping it for an empty one, under the same
// short lock) and writes it out, without the lock, once the buffer has grown to
// kWriteOutBytes, every kWriteOutInterval, soon after a port is closed, and at Stop, so
// a slow disk never lengthens a wait on the line and a program that crashes leaves most
// of its trace behind. A failure to write the file never fails the transfer: the trace
// stops writing and says so through WriteFailed().
//
// What may block:
//   - the events (Opened ... Drained), IsOn, WriteFailed, WriteError: never on the file;
//     only on the lock, which is held for formatting or swapping a buffer, never for a
//     write. Text gathers in memory while the disk is slow.
//   - Start: creates the file and writes its header on the caller's thread.
//   - Stop (and the destructor): waits until the writing thread has written everything
//     and ended, however slow the disk. Not for a signal handler.
//
// In memory (StartInMemory): the same lines, kept in the trace instead of a file, for a
// report of the last update that a user can send (the window's Help menu). No file and no
// writing thread; the text is bounded: beyond `limitBytes` the earliest lines are dropped,
// since the end of an update, where it failed, is what a report needs. Stop keeps the
// text until the next start.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/OutputFile.h"
#include "platform/SerialLine.h"

class LinkTrace {
public:
    using Clock = std::chrono::steady_clock;

    // The text is written out once this much has gathered, and at least this often.
    static constexpr std::size_t kWriteOutBytes = 64 * 1024;
    static constexpr std::chrono::milliseconds kWriteOutInterval{1000};

    LinkTrace() = default;
    ~LinkTrace();  // Stop()
    LinkTrace(const LinkTrace&) = delete;
    LinkTrace& operator=(const LinkTrace&) = delete;

    // The trace every LinkPort of this process writes to; off until started.
    static LinkTrace& OfProcess();
    // The in-memory record every LinkPort of this process also writes to while it is on:
    // the window's record of its last update's line.
    static LinkTrace& OfLastUpdate();

    // What an in-memory trace keeps at most by default (a whole update of the largest ESC
    // file, with its retries, stays well below it).
    static constexpr std::size_t kMemoryLimitBytes = 1024 * 1024;

    // Creates (or empties) the file at `path` and writes the header, which names `program`
    // (such as "veldo-link 2.4.0") and the start time, then starts the writing thread.
    // False, with the reason, when the file cannot be created; the trace stays off. A trace
    // already on is stopped first.
    bool Start(const std::string& path, const std::string& program, std::string& reason);
    // Ends the open line, waits until the writing thread has written everything out and
    // ended, and closes the file. The trace is off.
    void Stop();
    // Starts again in memory, the earlier text discarded; a trace already on is stopped first.
    void StartInMemory(std::size_t limitBytes = kMemoryLimitBytes);
    // The in-memory text from its start (while on, up to the last event): the lines in order,
    // after a line that says how many bytes of earlier lines were dropped when some were.
    // Empty when it never ran.
    std::string MemoryText() const;
    bool IsOn() const { return on_.load(std::memory_order_acquire); }
    // Writing the file failed (the reason in WriteError()); nothing more goes to it.
    bool WriteFailed() const;
    std::string WriteError() const;

    // The port's events, each with the time it began. `error`: why the open failed, or
    // failure None when it succeeded.
    void Opened(Clock::time_point at, const std::string& path, const SerialLine::OpenError& error);
    void Closed(Clock::time_point at);
    void Purged(Clock::time_point at, bool ok);
    void Wrote(Clock::time_point at, const std::uint8_t* bytes, std::size_t count, bool ok);
    // A Read of `wanted` bytes with a limit of `timeoutMs` that took the first `arrived`.
    void Read(Clock::time_point at, const std::uint8_t* bytes, std::size_t arrived, std::size_t wanted,
              std::uint32_t timeoutMs, SerialLine::IoResult result);
    // A drain that read and threw away `discarded` until the line fell quiet (Ok), its time
    // limit passed (Timeout), or the line failed.
    void Drained(Clock::time_point at, const std::vector<std::uint8_t>& discarded, SerialLine::IoResult result);

private:
    void StopHeld();  // Stop, with `lifeMu_` held
    // The writing thread: takes the text when due and writes it to `file_`, until Stop.
    void WriteLoop();
    // Starts a new line for an event at `at`: ends the open one, writes the time and the
    // event's name. Called with `mu_` held, as are all below.
    void BeginLine(Clock::time_point at, const char* event);
    // Ends the open line, if any.
    void EndLine();
    // Wakes the writing thread when the text has grown to kWriteOutBytes, or `now`.
    void HandOver(bool now);
    void AppendHex(const std::uint8_t* bytes, std::size_t count);
    // Milliseconds with three decimals ("12.345"); negative durations count as 0.
    void AppendMs(Clock::duration d);

    std::mutex lifeMu_;             // Start and Stop, one at a time; taken before `mu_`
    mutable std::mutex mu_;         // all below but `file_` and `writer_`
    std::condition_variable wake_;  // the writing thread waits on it
    std::atomic<bool> on_{false};
    // Written by the writing thread while it runs, by Start and Stop (`lifeMu_` held) otherwise.
    OutputFile file_;
    std::thread writer_;        // runs from Start to Stop (`lifeMu_`)
    std::string text_;          // formatted, not yet taken by the writing thread
    bool writeNow_ = false;     // the writing thread is to take the text without waiting
    bool stopping_ = false;     // ... and then end: Stop is waiting for it
    bool lineOpen_ = false;     // the last line (a write's, or a Read's) still takes Reads: no newline yet
    bool lineHasRead_ = false;  // ... and has at least one Read on it
    Clock::time_point start_;   // time 0
    Clock::time_point lineAt_;  // the open line's time
    std::string writeError_;    // why writing failed; empty while it works
    bool inMemory_ = false;     // started by StartInMemory: `text_` is kept, not written
    std::size_t memoryLimit_ = kMemoryLimitBytes;
    std::uint64_t droppedBytes_ = 0;  // earlier lines dropped from `text_` in memory
};
