#pragma once
// A small serial line layer: exclusive open, raw 19200 8N1, flush, and reads and writes
// bounded by a deadline on the monotonic clock. Works the same on a USB serial adapter
// and on a pseudo-terminal's slave side.
//
// A line is named by an int, -1 for none: on POSIX (termios, SerialLinePosix.cpp) the file
// descriptor; on Windows (SerialLineWin32.cpp) the number of the line among those this
// program has open, each holding its HANDLE. The rules shared by both are in SerialLine.cpp.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SerialLine {

// Outcome of one bounded transfer.
enum class IoResult : std::uint8_t {
    Ok,       // every byte moved
    Timeout,  // the deadline passed first; bytes read so far are consumed
    HangUp,   // the other end went away (POLLHUP, end of file, EIO)
    Error     // any other failure (bad descriptor, ...)
};

// Why a line could not be opened, for the user.
enum class OpenFailure : std::uint8_t {
    None,
    Missing,           // no such device (ENOENT, ENODEV, ENXIO)
    PermissionDenied,  // EACCES, EPERM
    Busy,              // another program holds it (our lock, its exclusive flag, EBUSY)
    NotATerminal,      // it is no serial line
    Other,             // anything else (errno tells)
};

struct OpenError {
    OpenFailure failure = OpenFailure::None;
    int systemError = 0;  // the errno behind it
};

// The path a port name stands for. POSIX: a name beginning with "/", "./" or "../" (or
// "." or "..") is a path, from the working folder when relative; any other name is looked
// up under "/dev/" ("ttyUSB0" -> "/dev/ttyUSB0", "pts/5" -> "/dev/pts/5"). Windows: a name beginning
// with "\\" is a path, any other is a device name ("COM5" -> "\\.\COM5", which also
// reaches COM10 and above).
std::string PathOfPortName(const std::string& name);

// Windows: `path` is "\\.\COMn", opened with share mode 0 (which is Windows' exclusive
// claim) and overlapped; a port another program holds gives ERROR_ACCESS_DENIED (Busy).
//
// POSIX: opens `path` read-write, non-blocking, close-on-exec, without making it the
// controlling terminal, never as descriptor 0, 1 or 2, and takes it exclusively: a line
// whose exclusive flag another opener set is Busy (Linux asks TIOCGEXCL, since root's own
// open passes that flag by); then an advisory flock (which also holds against root) plus
// TIOCEXCL (which holds against other users' opens). Only a flag set here is ever cleared.
// Then sets raw 19200 8N1 with CLOCAL|CREAD and no flow control, and flushes both
// queues. Returns the descriptor, or -1 (nothing is left open on failure) with the
// reason in `error` when given.
//
// What this claim does not cover, on Linux:
//   - Reading the exclusive flag and setting it are two steps (TIOCGEXCL, the flock, then
//     TIOCEXCL): the system has no test-and-set for it. In that window another program
//     that takes no flock can open the line, and keeps that descriptor (TIOCEXCL refuses
//     only later opens), so both can write to the device. Should it also set the flag in
//     the window, we take the flag for ours and clear it at close, leaving that program
//     unguarded. Two programs of ours cannot both get through: the flock stops the second.
//   - TIOCEXCL never refuses root's opens (CAP_SYS_ADMIN); only the flock, which a
//     program must ask for, and our TIOCGEXCL check hold against those.
//   - A crash (SIGKILL, or any end that skips CloseExclusive and RestoreAllForExit): the
//     kernel closes the descriptor, which releases the flock. The exclusive flag belongs to
//     the terminal, not to the descriptor: it stays set until a TIOCNXCL or until the
//     terminal's last open descriptor is closed, when the kernel frees the terminal and its
//     flags. A USB serial port that only we had open is free again at once; one that another
//     program still holds stays exclusive until that program closes it (our next open then
//     finds the flag set and calls the line Busy); a pseudo-terminal's slave side keeps
//     it for as long as its master side is open. The raw settings are not put back either.
int OpenExclusive(const std::string& path, OpenError* error = nullptr);

// Sets raw 8N1 at 19200 baud, receiver on, modem lines ignored, no flow control,
// reads never block in the driver (VMIN 0, VTIME 0). False when the descriptor is
// not a terminal or the driver refuses.
bool ConfigureRaw19200(int fd);

// Discards both the received bytes not yet read and the written bytes not yet sent.
bool FlushBoth(int fd);

// Reads exactly `count` bytes within `timeoutMs`. A count of 0 succeeds at once.
// A timeout of 0 takes only what is already there. `arrived`, when given, is set to the
// number of bytes that did arrive (at the start of `buffer`), also on a failure.
IoResult ReadExact(int fd, std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs,
                   std::size_t* arrived = nullptr);

// Writes all `count` bytes within `timeoutMs`. A count of 0 succeeds at once.
IoResult WriteAll(int fd, const std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs);

// Reads and discards whatever arrives until the line has been quiet for `quietMs`, but for
// no longer than `maxMs` in all (a line that never falls quiet gives Timeout). A hang-up
// ends it at once. `discarded`, when given, gets the bytes read and thrown away, in order.
IoResult DrainUntilQuiet(int fd, std::uint32_t quietMs, std::uint32_t maxMs,
                         std::vector<std::uint8_t>* discarded = nullptr);

// Puts the line's terminal settings back as OpenExclusive found them, once what was written
// has left under the line's own settings (waited for at most WriteTimeoutMs of what is still
// queued; POSIX), releases the
// exclusive claim (TIOCNXCL of the flag it set, flock unlock) and closes the descriptor.
// Only for a descriptor returned by OpenExclusive.
void CloseExclusive(int fd);

// For a program that is being ended by a signal: puts every line still open through
// OpenExclusive back as it was found (as CloseExclusive does, after what was written has left)
// and clears the exclusive flag it set, without closing it.
// Only async-signal-safe calls; safe to call from a signal handler. (Windows: puts back
// each line's DCB and time-outs; the exclusive claim ends with the process.)
void RestoreAllForExit();

// Milliseconds a write of `count` bytes may take: a generous 2 s plus twice the
// time the bytes need on a 19200-baud line (10 bits a byte).
std::uint32_t WriteTimeoutMs(std::size_t count);

}  // namespace SerialLine
