// The serial line on POSIX: termios, poll() and flock.
#include "platform/SerialLine.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/SerialLineSystem.h"

namespace SerialLine {

IoResult ReadAvailable(int fd, Clock::time_point deadline, std::uint8_t* buffer, std::size_t max, std::size_t& got)
{
    got = 0;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, RemainingMs(deadline));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return IoResult::Error;
        }
        if (n == 0) {
            return IoResult::Timeout;
        }
        if (p.revents & POLLNVAL) {
            return IoResult::Error;
        }
        const ssize_t r = ::read(fd, buffer, max);
        if (r > 0) {
            got = static_cast<std::size_t>(r);
            return IoResult::Ok;
        }
        if (r == 0) {
            return IoResult::HangUp;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (p.revents & (POLLHUP | POLLERR)) {
                return IoResult::HangUp;
            }
            continue;  // poll said readable but another reader was faster
        }
        return errno == EIO ? IoResult::HangUp : IoResult::Error;
    }
}

namespace {

// Lines opened by OpenExclusive, with the settings they had before, so that closing them,
// and a signal that ends the program, can put those back. Fixed slots, so that a signal
// handler can walk them without allocating or locking. A slot is claimed, filled, and
// then published by storing its descriptor.
struct OpenLine {
    std::atomic<bool> claimed{false};
    std::atomic<int> fd{-1};
    termios saved{};
    bool ownsExclusiveFlag = false;  // we set the terminal's exclusive flag, so we may clear it
};
constexpr std::size_t kMaxOpenLines = 16;
OpenLine g_openLines[kMaxOpenLines];

// False when every slot is taken: such a line could not be put back, so it is not opened.
bool RememberSettings(int fd, const termios& saved, bool ownsExclusiveFlag)
{
    for (OpenLine& line : g_openLines) {
        bool expected = false;
        if (line.claimed.compare_exchange_strong(expected, true)) {
            line.saved = saved;
            line.ownsExclusiveFlag = ownsExclusiveFlag;
            line.fd.store(fd, std::memory_order_release);
            return true;
        }
    }
    return false;
}

// Takes the line's slot back; false when it had none.
bool ForgetSettings(int fd, OpenLine& taken)
{
    for (OpenLine& line : g_openLines) {
        if (line.fd.load(std::memory_order_acquire) == fd) {
            taken.saved = line.saved;
            taken.ownsExclusiveFlag = line.ownsExclusiveFlag;
            line.fd.store(-1, std::memory_order_relaxed);
            line.claimed.store(false, std::memory_order_release);
            return true;
        }
    }
    return false;
}

// Whether another opener has set the terminal's exclusive flag. Root's open() passes that
// flag by, so it is asked for. Without TIOCGEXCL (not Linux) it cannot be asked, and only
// an open by another user proves the flag was clear.
bool ExclusiveFlagOfAnother(int fd, bool& known)
{
#ifdef TIOCGEXCL
    int set = 0;
    known = ::ioctl(fd, TIOCGEXCL, &set) == 0;
    return known && set != 0;
#else
    (void)fd;
    known = ::geteuid() != 0;
    return false;
#endif
}

// Waits until the bytes written so far have left the driver's queue, for at most as long as
// the line needs for them (WriteTimeoutMs); true when they have. The settings found at open
// (on a USB serial port that no one had open: 9600 baud and XON/XOFF) take effect in the
// bridge at once, so put back before the queue is empty they would send its rest at the wrong
// rate: a record cut short by a stop would reach the device as other bytes. A line that takes
// nothing (a hang-up, a stuck driver) is not waited for past the bound. Async-signal-safe.
bool WaitForQueuedOutput(int fd)
{
    int queued = 0;
    if (::ioctl(fd, TIOCOUTQ, &queued) != 0) return false;
    if (queued <= 0) return true;
    const std::int64_t limitNs = std::int64_t{WriteTimeoutMs(static_cast<std::size_t>(queued))} * 1'000'000;
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        const timespec pause{0, 2'000'000};
        ::nanosleep(&pause, nullptr);
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0) return false;
        if (queued <= 0) return true;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if ((now.tv_sec - start.tv_sec) * 1'000'000'000LL + (now.tv_nsec - start.tv_nsec) >= limitNs) return false;
    }
}

// Puts the settings found at open back: after what was written has left under the line's own
// settings (TCSADRAIN, which also waits for the bridge's own transmit queue where the driver
// can ask for it), or at once when the driver's queue did not empty within its bound.
void PutBackSettings(int fd, const termios& saved)
{
    tcsetattr(fd, WaitForQueuedOutput(fd) ? TCSADRAIN : TCSANOW, &saved);
}

}  // namespace

std::string PathOfPortName(const std::string& name)
{
    const bool path =
        name.rfind("/", 0) == 0 || name.rfind("./", 0) == 0 || name.rfind("../", 0) == 0 || name == "." || name == "..";
    return path ? name : "/dev/" + name;
}

bool ConfigureRaw19200(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, B19200) != 0 || cfsetospeed(&tio, B19200) != 0) {
        return false;
    }
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool FlushBoth(int fd)
{
    return fd >= 0 && tcflush(fd, TCIOFLUSH) == 0;
}

int OpenExclusive(const std::string& path, OpenError* error)
{
    const auto fail = [error](int fd, OpenFailure failure, int systemError) {
        if (fd >= 0) ::close(fd);
        if (error != nullptr) *error = {failure, systemError};
        return -1;
    };
    if (error != nullptr) *error = {};
    if (path.empty()) {
        return fail(-1, OpenFailure::Missing, ENOENT);
    }
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && fd <= 2) {
        // Descriptors 0 to 2 were closed when the program started (main reopens them on
        // /dev/null, so this is the last guard): the port must never be where the
        // program's own output goes.
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        const int e = errno;
        ::close(fd);
        if (moved < 0) return fail(-1, OpenFailure::Other, e);
        fd = moved;
    }
    if (fd < 0) {
        const int e = errno;
        switch (e) {
        case ENOENT:
        case ENODEV:
        case ENXIO: return fail(-1, OpenFailure::Missing, e);
        case EACCES:
        case EPERM: return fail(-1, OpenFailure::PermissionDenied, e);
        case EBUSY: return fail(-1, OpenFailure::Busy, e);  // another holder's exclusive flag
        default: return fail(-1, OpenFailure::Other, e);
        }
    }
    // A flag another opener set means the line is taken, for root too (whose open() is not
    // kept out by it); it is only read here, never changed.
    bool flagKnown = false;
    if (ExclusiveFlagOfAnother(fd, flagKnown)) {
        return fail(fd, OpenFailure::Busy, EBUSY);
    }
    // The flock comes first: while another holder has it we must not touch the
    // terminal's exclusive flag, which belongs to that holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        return fail(fd, e == EWOULDBLOCK ? OpenFailure::Busy : OpenFailure::Other, e);
    }
    termios original{};
    if (!isatty(fd) || tcgetattr(fd, &original) != 0) {
        return fail(fd, OpenFailure::NotATerminal, ENOTTY);
    }
    // Where the flag could not be asked for (root, without TIOCGEXCL), it may be another's:
    // it is then neither set nor, at close, cleared; the flock still keeps us apart.
    // Between the TIOCGEXCL above and this TIOCEXCL another program may open the line or
    // set the flag: there is no test-and-set (SerialLine.h says what that allows).
    if (flagKnown && ::ioctl(fd, TIOCEXCL) != 0) {
        return fail(fd, OpenFailure::Other, errno);
    }
    if (!RememberSettings(fd, original, flagKnown)) {
        if (flagKnown) ::ioctl(fd, TIOCNXCL);
        return fail(fd, OpenFailure::Other, EMFILE);
    }
    if (!ConfigureRaw19200(fd)) {
        const int e = errno;
        CloseExclusive(fd);
        if (error != nullptr) *error = {OpenFailure::Other, e};
        return -1;
    }
    FlushBoth(fd);
    return fd;
}

void CloseExclusive(int fd)
{
    if (fd < 0) {
        return;
    }
    // Each of these fails harmlessly (EIO) on a hung-up line.
    // Only a flag we set is cleared: one another opener set stays theirs.
    OpenLine taken;
    if (ForgetSettings(fd, taken)) {
        PutBackSettings(fd, taken.saved);
        if (taken.ownsExclusiveFlag) ::ioctl(fd, TIOCNXCL);
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

void RestoreAllForExit()
{
    for (OpenLine& line : g_openLines) {
        const int fd = line.fd.load(std::memory_order_acquire);
        if (fd < 0) continue;
        PutBackSettings(fd, line.saved);
        if (line.ownsExclusiveFlag) ::ioctl(fd, TIOCNXCL);
    }
}

IoResult WriteAll(int fd, const std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs)
{
    if (fd < 0) {
        return IoResult::Error;
    }
    if (count == 0) {
        return IoResult::Ok;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t put = 0;
    for (;;) {
        const ssize_t w = ::write(fd, buffer + put, count - put);
        if (w > 0) {
            put += static_cast<std::size_t>(w);
            if (put == count) {
                return IoResult::Ok;
            }
            continue;
        }
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return (errno == EIO || errno == EPIPE) ? IoResult::HangUp : IoResult::Error;
        }
        // The driver's queue is full: wait until it takes more, or the deadline.
        pollfd p{fd, POLLOUT, 0};
        int n;
        do {
            n = ::poll(&p, 1, RemainingMs(deadline));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            return IoResult::Error;
        }
        if (n == 0) {
            return IoResult::Timeout;
        }
        if (p.revents & POLLNVAL) {
            return IoResult::Error;
        }
        if (p.revents & (POLLHUP | POLLERR)) {
            return IoResult::HangUp;
        }
    }
}

}  // namespace SerialLine
