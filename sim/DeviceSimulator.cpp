#include "sim/DeviceSimulator.h"

#include "sim/DeviceStateMachine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// One byte at 19200 baud: start bit, 8 data bits, stop bit.
constexpr std::chrono::nanoseconds kByteTime{10'000'000'000LL / 19200};

// Sets the line to raw 19200 8N1; on a pseudo-terminal the master's settings are the slave's.
void MakeRaw(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return;
    }
    // Raw mode keeps the terminal layer from touching the bytes: without it 0x11, the card's
    // record acknowledgement, would be taken as XON flow control, and the terminal would add an
    // echo of its own to the machine's.
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B19200);
    cfsetospeed(&tio, B19200);
    tcsetattr(fd, TCSANOW, &tio);
}

}  // namespace

struct DeviceSimulator::Impl {
    enum class Command : std::uint8_t { None, Stop, Unplug, Replug };

    struct OutByte {
        TimePoint due;
        std::uint8_t byte;
    };

    // Shared with other threads, under `mu`.
    mutable std::mutex mu;
    // Notified after received bytes, an ended packet and a finished command; both Request and
    // WaitUntil sleep on it, hence notify_all.
    mutable std::condition_variable changed;
    DeviceStateMachine machine;
    const TimePoint epoch = Clock::now();  // the machine's time 0
    std::string path;
    std::string tempDir;
    std::string linkPath;
    bool plugged = false;
    bool running = false;
    Command command = Command::None;
    bool commandResult = false;

    // The line; the descriptors are used by the serving thread only while it runs.
    int master = -1;
    // Our own open slave: without one, reads on the master fail with EIO as soon as the computer
    // closes its side.
    int slaveKeep = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::thread thread;

    // Serving thread only: the bytes on their way out, ordered by due time.
    std::deque<OutByte> out;
    TimePoint lineFreeAt;
    // Set while the terminal takes no more bytes; Serve then waits for POLLOUT instead of the next
    // due time.
    bool outBlocked = false;

    explicit Impl(SimSettings s) : machine(std::move(s)) {}

    // Both conversions count from `epoch`, which a replug leaves alone, so the machine's time
    // never runs backwards.
    SimTime MachineTime(TimePoint t) const { return std::chrono::duration_cast<SimTime>(t - epoch); }
    TimePoint RealTime(SimTime t) const { return epoch + std::chrono::duration_cast<Clock::duration>(t); }

    // ---- line set-up (called with `mu` held or before the thread runs) ----

    bool OpenPty()
    {
        const int m = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m < 0) {
            return false;
        }
        char name[128] = {};
        if (grantpt(m) != 0 || unlockpt(m) != 0 || ptsname_r(m, name, sizeof name) != 0) {
            ::close(m);
            return false;
        }
        MakeRaw(m);
        ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
        const int s = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (s < 0) {
            ::close(m);
            return false;
        }
        MakeRaw(s);
        master = m;
        slaveKeep = s;
        path = name;
        plugged = true;
        machine.Reset();
        out.clear();
        outBlocked = false;
        lineFreeAt = Clock::now();
        UpdateLink();
        return true;
    }

    // Closes the line; `pulled` counts it as an unplugging (Stop is not one).
    void ClosePty(bool pulled = true)
    {
        if (master >= 0) {
            ::close(master);
            master = -1;
        }
        if (slaveKeep >= 0) {
            ::close(slaveKeep);
            slaveKeep = -1;
        }
        // `plugged` guards the count: a second Unplug, or a Replug after one, adds no further
        // unplugging.
        if (plugged) {
            plugged = false;
            if (pulled) {
                machine.PullOut();
            }
        }
        out.clear();
        UpdateLink();
    }

    // Points the stable link at the current slave (atomically), or removes it while unplugged.
    void UpdateLink()
    {
        if (linkPath.empty()) {
            return;
        }
        if (!plugged) {
            ::unlink(linkPath.c_str());
            return;
        }
        // symlink fails on an existing name, so a leftover is removed first; rename then replaces
        // the old link in one step, and a reader finds either the old target or the new.
        const std::string tmp = linkPath + ".new";
        ::unlink(tmp.c_str());
        if (::symlink(path.c_str(), tmp.c_str()) == 0) {
            ::rename(tmp.c_str(), linkPath.c_str());
        }
    }

    // Queues the machine's bytes by due time; equal times keep their order.
    void Schedule(const std::vector<SimOutput>& bytes)
    {
        for (const SimOutput& o : bytes) {
            const TimePoint due = RealTime(o.due);
            auto pos = out.end();
            // With 10 and 30 ms queued, a byte due at 20 goes between them, and one due at 10 goes
            // after the first. FlushOutput relies on this order to stop at the first byte not yet
            // due.
            while (pos != out.begin() && std::prev(pos)->due > due) {
                --pos;
            }
            out.insert(pos, OutByte{due, o.byte});
        }
    }

    // Bytes that arrived together. An Unplug fault closes the line on one of them.
    void Receive(const std::uint8_t* data, std::size_t n, TimePoint now)
    {
        const SimFeedResult r = machine.Feed(data, n, MachineTime(now));
        if (r.pulledOut) {
            ClosePty(false);  // the machine has counted the unplugging
            return;
        }
        Schedule(r.out);
    }

    // ---- the serving thread ----

    // When the first queued byte is to be on the line.
    TimePoint SendTime(TimePoint due, TimePoint lineFree) const
    {
        if (!machine.Settings().pace) {
            return due;
        }
        // A byte starts when it is due and the line is free, and counts as sent once its ten bits
        // are through. Three bytes due at 0 on an idle line go out at 520,833, 1,041,666 and
        // 1,562,499 ns.
        return std::max(due, lineFree) + kByteTime;
    }

    // Collects the bytes whose send time has come, at most 512 in one write, and removes only
    // those the terminal took. What is left keeps its place in the queue for a later round.
    void FlushOutput(TimePoint now)
    {
        if (master < 0 || out.empty()) {
            return;
        }
        std::uint8_t buf[512];
        std::vector<TimePoint> sendTimes;
        TimePoint lineFree = lineFreeAt;
        std::size_t n = 0;
        for (const OutByte& o : out) {
            const TimePoint t = SendTime(o.due, lineFree);
            if (t > now || n == sizeof buf) {
                break;
            }
            buf[n++] = o.byte;
            sendTimes.push_back(t);
            lineFree = t;
        }
        if (n == 0) {
            return;
        }
        const ssize_t w = ::write(master, buf, n);
        if (w <= 0) {
            outBlocked = (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            return;
        }
        outBlocked = false;
        const std::size_t done = static_cast<std::size_t>(w);
        machine.RecordSent(buf, done);
        if (machine.Settings().pace) {
            // A write may take fewer bytes than offered: with 5 offered and 3 taken, the line is
            // busy until the third's time, not the fifth's.
            lineFreeAt = sendTimes[done - 1];
        }
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(done));
    }

    // Runs a command from another thread; called with `lock` held.
    bool RunCommand(Command c)
    {
        switch (c) {
        case Command::None: return true;
        case Command::Stop: ClosePty(false); return true;
        case Command::Unplug: ClosePty(); return true;
        case Command::Replug: ClosePty(); return OpenPty();
        }
        return false;
    }

    // Holds `mu` except while it sleeps in ppoll, so other threads get in only then. Each round
    // runs a waiting command, sends what is due, works out the next wake time, sleeps, and then
    // handles input before the idle gap.
    void Serve()
    {
        std::unique_lock<std::mutex> lock(mu);
        TimePoint masterQuietUntil{};
        for (;;) {
            if (command != Command::None) {
                const Command c = command;
                commandResult = RunCommand(c);
                command = Command::None;
                changed.notify_all();
                if (c == Command::Stop) {
                    return;
                }
            }
            TimePoint now = Clock::now();
            FlushOutput(now);

            // Sleep until input, a command, the next byte to send, or the idle gap.
            TimePoint wake = TimePoint::max();
            // While blocked, the due time is left out: it has passed already, and waking for it
            // would spin without sending.
            if (!out.empty() && !outBlocked) {
                wake = std::min(wake, SendTime(out.front().due, lineFreeAt));
            }
            if (const std::optional<SimTime> deadline = machine.NextDeadline()) {
                wake = std::min(wake, RealTime(*deadline));
            }
            pollfd fds[2] = {{wakeRead, POLLIN, 0}, {-1, 0, 0}};
            if (master >= 0 && now >= masterQuietUntil) {
                fds[1].fd = master;
                fds[1].events = static_cast<short>(POLLIN | (outBlocked ? POLLOUT : 0));
            } else if (master >= 0) {
                wake = std::min(wake, masterQuietUntil);
            }
            timespec ts{};
            timespec* tsp = nullptr;
            if (wake != TimePoint::max()) {
                // A wake time in the past becomes a zero timeout. Nanoseconds matter with pacing
                // on: a byte lasts about half of poll's smallest step, one millisecond.
                const auto left = std::max(wake - now, Clock::duration::zero());
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
                ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
                ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
                tsp = &ts;
            }
            lock.unlock();
            const int r = ::ppoll(fds, 2, tsp, nullptr);
            lock.lock();
            if (r < 0) {
                continue;
            }
            if (fds[0].revents & POLLIN) {
                char drain[64];
                // The pipe does not block, so this ends when it is empty; bytes left in it would
                // make each later ppoll return at once.
                while (::read(wakeRead, drain, sizeof drain) > 0) {
                }
            }
            now = Clock::now();
            if (fds[1].fd >= 0 && fds[1].fd == master && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                std::uint8_t buf[4096];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0) {
                    Receive(buf, static_cast<std::size_t>(n), now);
                    changed.notify_all();
                } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                    masterQuietUntil = now + std::chrono::milliseconds(10);  // no slave side: try again later
                }
            }
            if (fds[1].fd >= 0 && (fds[1].revents & POLLOUT)) {
                outBlocked = false;
            }
            // Judged after the read: a byte that came in meanwhile has moved the deadline, so a
            // packet is not cut off in front of data already waiting.
            const std::optional<SimTime> deadline = machine.NextDeadline();
            if (deadline && MachineTime(now) >= *deadline) {  // the idle gap ends the packet
                Schedule(machine.Advance(MachineTime(now)));
                changed.notify_all();
            }
        }
    }

    // Hands a command to the serving thread (or runs it here when none runs) and waits for it.
    bool Request(Command c)
    {
        std::unique_lock<std::mutex> lock(mu);
        if (!running) {
            return RunCommand(c);
        }
        // One command at a time: a second caller waits for the slot to be free before it stores
        // its own.
        changed.wait(lock, [&] { return command == Command::None; });
        command = c;
        const char one = 1;
        [[maybe_unused]] const ssize_t w = ::write(wakeWrite, &one, 1);
        changed.wait(lock, [&] { return command == Command::None; });
        return commandResult;
    }
};

DeviceSimulator::DeviceSimulator(SimSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}

DeviceSimulator::~DeviceSimulator()
{
    Stop();
}

bool DeviceSimulator::Start(const std::string& scratchBase)
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (impl_->running) {
        return true;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    impl_->wakeRead = pipeFds[0];
    impl_->wakeWrite = pipeFds[1];
    // The stable link's folder: never a folder picked by ourselves.
    std::string base = scratchBase;
    for (const char* variable : {"TMPDIR", "VELDO_SCRATCH_DIR", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(variable);
        if (base.empty() && value != nullptr) base = value;
    }
    if (!base.empty()) {
        // mkdtemp writes the chosen name over the X's in this string. If it fails, Start goes on
        // without a stable path.
        std::string dir = base + "/veldo-sim-XXXXXX";
        if (::mkdtemp(dir.data()) != nullptr) {
            impl_->tempDir = dir;
            impl_->linkPath = impl_->tempDir + "/ttyVELDO";
        }
    }
    if (!impl_->OpenPty()) {
        ::close(impl_->wakeRead);
        ::close(impl_->wakeWrite);
        impl_->wakeRead = impl_->wakeWrite = -1;
        // The folder is still empty here, since OpenPty makes the link only once the line is open;
        // rmdir would refuse otherwise.
        if (!impl_->tempDir.empty()) {
            ::rmdir(impl_->tempDir.c_str());
        }
        impl_->tempDir.clear();
        impl_->linkPath.clear();
        return false;
    }
    impl_->running = true;
    // The new thread waits on `mu` until Start returns, so it sees the finished set-up.
    impl_->thread = std::thread([this] { impl_->Serve(); });
    return true;
}

void DeviceSimulator::Stop()
{
    if (!impl_) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        if (!impl_->running) {
            return;
        }
    }
    // `mu` must be free here: Request locks it, and the thread needs it to finish, so holding it
    // across join would deadlock.
    impl_->Request(Impl::Command::Stop);
    impl_->thread.join();
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->running = false;
    ::close(impl_->wakeRead);
    ::close(impl_->wakeWrite);
    impl_->wakeRead = impl_->wakeWrite = -1;
    if (!impl_->linkPath.empty()) {
        ::unlink(impl_->linkPath.c_str());
        ::rmdir(impl_->tempDir.c_str());
    }
    impl_->changed.notify_all();
}

std::string DeviceSimulator::Path() const
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->path;
}

std::string DeviceSimulator::StablePath() const
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->linkPath;
}

void DeviceSimulator::Unplug()
{
    impl_->Request(Impl::Command::Unplug);
}

bool DeviceSimulator::Replug()
{
    return impl_->Request(Impl::Command::Replug);
}

bool DeviceSimulator::IsPlugged() const
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->plugged;
}

SimDtrOutcome DeviceSimulator::SetDtr(bool dtr)
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    const SimDtrOutcome outcome = impl_->machine.SetDtr(dtr);
    impl_->changed.notify_all();
    return outcome;
}

SimSettings DeviceSimulator::Settings() const
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->machine.Settings();
}

void DeviceSimulator::SetSettings(const SimSettings& settings)
{
    UpdateSettings([&](SimSettings& s) { s = settings; });
}

// Reads, changes and stores under one lock, so two threads changing different fields do not undo
// each other's work. `change` must not call this object's methods: the mutex is not recursive.
void DeviceSimulator::UpdateSettings(const std::function<void(SimSettings&)>& change)
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    SimSettings settings = impl_->machine.Settings();
    change(settings);
    impl_->machine.SetSettings(settings);
}

SimRecord DeviceSimulator::Record() const
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->machine.Record();
}

void DeviceSimulator::ClearRecord()
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->machine.ClearRecord();
}

bool DeviceSimulator::WaitUntil(const std::function<bool(const SimRecord&)>& condition, std::uint32_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(impl_->mu);
    // wait_for gives up the lock while it sleeps, so the serving thread can go on, and tests once
    // more at the timeout. `condition` runs with the lock held and must not call back into the
    // simulator.
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return condition(impl_->machine.Record()); });
}

bool DeviceSimulator::WaitForRequests(SimExchange e, std::uint32_t count, std::uint32_t timeoutMs) const
{
    return WaitUntil([&](const SimRecord& r) { return r.Requests(e) >= count; }, timeoutMs);
}
