#include "sim/DeviceSimulator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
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

constexpr std::uint8_t kEscHeartbeat = 0xD5;
constexpr std::uint8_t kEscHeartbeatReply = 0x26;
constexpr std::uint8_t kStep1 = 0xD6;          // ESC fix-mode heartbeat / update step 1, card step 1
constexpr std::uint8_t kStep1Reply = 0xD7;
constexpr std::uint8_t kIdentity = 0xD7;       // also the card's update step 2
constexpr std::uint8_t kCardStep2Reply = 0xD8;
constexpr std::uint8_t kEscStep2 = 0x39;
constexpr std::uint8_t kEscStep2Reply = 0x61;
constexpr std::uint8_t kEscStep3 = 0x31;
constexpr std::uint8_t kEscStep3Reply = 0x01;
constexpr std::uint8_t kEscPacketStart = 0x3A;
constexpr std::uint8_t kEscPacketAck = 0x01;
constexpr std::uint8_t kCardHeartbeat = 0xD4;
constexpr std::uint8_t kCardRecordAck = 0x11;

std::size_t Index(SimExchange e)
{
    return static_cast<std::size_t>(e);
}

// Sets the line to raw 19200 8N1; on a pseudo-terminal the master's settings are the slave's.
void MakeRaw(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return;
    }
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B19200);
    cfsetospeed(&tio, B19200);
    tcsetattr(fd, TCSANOW, &tio);
}

}  // namespace

std::vector<std::vector<std::uint8_t>> SimRecord::AcceptedPackets() const
{
    std::vector<std::vector<std::uint8_t>> out;
    for (const SimPacket& p : packets) {
        if (p.acknowledged) {
            out.push_back(p.bytes);
        }
    }
    return out;
}

std::vector<std::uint8_t> SimRecord::FlashedBytes() const
{
    std::vector<std::uint8_t> out;
    for (const SimPacket& p : packets) {
        if (p.acknowledged) {
            out.insert(out.end(), p.bytes.begin(), p.bytes.end());
        }
    }
    return out;
}

struct DeviceSimulator::Impl {
    enum class Command : std::uint8_t { None, Stop, Unplug, Replug };
    enum class DeviceState : std::uint8_t { Ready, Step1, Step2, Updating };

    struct OutByte {
        TimePoint due;
        std::uint8_t byte;
    };

    // Shared with other threads, under `mu`.
    mutable std::mutex mu;
    mutable std::condition_variable changed;
    SimSettings settings;
    std::array<std::uint32_t, kSimExchangeCount> faultSeen = {};
    SimRecord record;
    std::string path;
    std::string tempDir;
    std::string linkPath;
    bool plugged = false;
    bool running = false;
    Command command = Command::None;
    bool commandResult = false;

    // The line; the descriptors are used by the serving thread only while it runs.
    int master = -1;
    int slaveKeep = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::thread thread;

    // Serving thread only.
    DeviceState state = DeviceState::Ready;
    bool updateWritten = false;  // a packet was accepted since the identity last changed
    bool inPacket = false;
    std::vector<std::uint8_t> packet;
    std::size_t packetLength = 0;  // announced length, 0 while unknown
    SimExchange packetExchange = SimExchange::EscPacket;
    const SimFault* packetFault = nullptr;
    SimFault packetFaultCopy;
    TimePoint lastByteAt;
    std::deque<OutByte> out;
    TimePoint lineFreeAt;
    bool outBlocked = false;

    explicit Impl(SimSettings s) : settings(std::move(s)) {}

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
        ResetDevice();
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
        if (plugged) {
            plugged = false;
            if (pulled) {
                ++record.unplugs;
            }
        }
        out.clear();
        inPacket = false;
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
        const std::string tmp = linkPath + ".new";
        ::unlink(tmp.c_str());
        if (::symlink(path.c_str(), tmp.c_str()) == 0) {
            ::rename(tmp.c_str(), linkPath.c_str());
        }
    }

    void ResetDevice()
    {
        state = DeviceState::Ready;
        inPacket = false;
        packet.clear();
        out.clear();
        outBlocked = false;
        lineFreeAt = Clock::now();
    }

    // ---- faults and replies ----

    // Counts one request of `e` and returns the fault that hits it, or nullptr.
    const SimFault* Hit(SimExchange e)
    {
        ++record.requests[Index(e)];
        const std::uint32_t occurrence = faultSeen[Index(e)]++;
        if (Hits(settings.Fault(e), occurrence)) {
            return &settings.Fault(e);
        }
        for (const SimFault& f : settings.laterFaults[Index(e)]) {
            if (Hits(f, occurrence)) {
                return &f;
            }
        }
        return nullptr;
    }

    static bool Hits(const SimFault& f, std::uint32_t occurrence)
    {
        if (f.kind == SimFaultKind::None || occurrence < f.after) {
            return false;
        }
        return f.times == SimFault::kEvery || occurrence - f.after < f.times;
    }

    void Schedule(TimePoint due, const std::vector<std::uint8_t>& bytes)
    {
        for (std::uint8_t b : bytes) {
            // Keep the queue ordered by due time; equal times keep their order.
            auto pos = out.end();
            while (pos != out.begin() && std::prev(pos)->due > due) {
                --pos;
            }
            out.insert(pos, OutByte{due, b});
        }
    }

    // Sends the reply of `e` as its fault allows; true when the right reply went out.
    bool Reply(SimExchange e, const SimFault* fault, TimePoint now, std::vector<std::uint8_t> right)
    {
        const SimFaultKind kind = fault ? fault->kind : SimFaultKind::None;
        switch (kind) {
        case SimFaultKind::None:
        case SimFaultKind::WrongEcho:  // only the echo was wrong
        case SimFaultKind::Unplug:  // handled before the echo; not reached
            Schedule(now, right);
            ++record.answers[Index(e)];
            return true;
        case SimFaultKind::Silent:
            return false;
        case SimFaultKind::WrongReply:
            if (!fault->reply.empty()) {
                Schedule(now, fault->reply);
            } else {
                right.back() = static_cast<std::uint8_t>(right.back() + 1);
                Schedule(now, right);
            }
            return false;
        case SimFaultKind::LateReply:
            Schedule(now + std::chrono::milliseconds(fault->delayMs), right);
            ++record.answers[Index(e)];
            return true;
        case SimFaultKind::DoubleReply:
            Schedule(now, right);
            Schedule(now, right);
            ++record.answers[Index(e)];
            return true;
        case SimFaultKind::ShortReply:
            right.pop_back();
            Schedule(now, right);
            return false;
        }
        return false;
    }

    std::vector<std::uint8_t> IdentityReply()
    {
        return {settings.identity.begin(), settings.identity.end()};
    }

    // The new firmware reports itself from the first heartbeat or query after an update.
    void MaybeTakeNewIdentity()
    {
        if (updateWritten) {
            updateWritten = false;
            if (settings.identityAfterUpdate) {
                settings.identity = *settings.identityAfterUpdate;
            }
        }
    }

    // ---- the device ----

    // Which exchange a byte that does not continue a packet starts, if any.
    std::optional<SimExchange> ExchangeOf(std::uint8_t b) const
    {
        switch (settings.device) {
        case SimDevice::None:
            return std::nullopt;
        case SimDevice::Esc:
        case SimDevice::EscFixOnly:
            switch (b) {
            case kEscHeartbeat: return SimExchange::EscHeartbeat;
            case kStep1: return SimExchange::EscStep1;
            case kIdentity: return SimExchange::Identity;
            case kEscStep2:
                if (state == DeviceState::Step1 || state == DeviceState::Step2) return SimExchange::EscStep2;
                return std::nullopt;
            case kEscStep3:
                if (state == DeviceState::Step2 || state == DeviceState::Updating) return SimExchange::EscStep3;
                return std::nullopt;
            case kEscPacketStart:
                if (state == DeviceState::Updating) return SimExchange::EscPacket;
                return std::nullopt;
            default:
                return std::nullopt;
            }
        case SimDevice::ProgramCard:
            switch (b) {
            case kCardHeartbeat: return SimExchange::CardHeartbeat;
            case kStep1: return SimExchange::CardStep1;
            case kIdentity:
                if (state == DeviceState::Step1 || state == DeviceState::Updating) return SimExchange::CardStep2;
                return SimExchange::Identity;
            default:
                if (state == DeviceState::Updating) return SimExchange::CardRecord;
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    void Echo(std::uint8_t b, TimePoint now)
    {
        if (settings.echo) {
            Schedule(now, {b});
        }
    }

    // Handles one received byte; false when the adapter was pulled out on it.
    bool ProcessByte(std::uint8_t b, TimePoint now)
    {
        lastByteAt = now;
        if (inPacket) {
            record.received.push_back(b);
            Echo(b, now);
            packet.push_back(b);
            if (packetLength == 0) {
                AnnouncedLength();
            }
            return true;
        }
        const std::optional<SimExchange> e = ExchangeOf(b);
        const SimFault* fault = e ? Hit(*e) : nullptr;
        if (fault && fault->kind == SimFaultKind::Unplug) {
            ClosePty();
            return false;
        }
        record.received.push_back(b);
        Echo(fault && fault->kind == SimFaultKind::WrongEcho ? static_cast<std::uint8_t>(~b) : b, now);
        if (!e) {
            if (state != DeviceState::Updating) {
                state = DeviceState::Ready;
            }
            return true;
        }
        switch (*e) {
        case SimExchange::EscHeartbeat:
            state = DeviceState::Ready;
            MaybeTakeNewIdentity();
            if (settings.device == SimDevice::EscFixOnly) {
                return true;  // its application does not run: no ordinary heartbeat
            }
            Reply(*e, fault, now, {kEscHeartbeatReply});
            return true;
        case SimExchange::EscStep1:
        case SimExchange::CardStep1:
            state = DeviceState::Step1;
            Reply(*e, fault, now, {kStep1Reply});
            return true;
        case SimExchange::EscStep2:
            state = DeviceState::Step2;
            Reply(*e, fault, now, {kEscStep2Reply});
            return true;
        case SimExchange::EscStep3:
            state = DeviceState::Updating;
            Reply(*e, fault, now, {kEscStep3Reply});
            return true;
        case SimExchange::CardStep2:
            state = DeviceState::Updating;
            Reply(*e, fault, now, {kCardStep2Reply});
            return true;
        case SimExchange::CardHeartbeat:
            state = DeviceState::Ready;
            MaybeTakeNewIdentity();
            Reply(*e, fault, now, {0xD6, 0x41});
            return true;
        case SimExchange::Identity:
            state = DeviceState::Ready;
            MaybeTakeNewIdentity();
            Reply(*e, fault, now, IdentityReply());
            return true;
        case SimExchange::EscPacket:
        case SimExchange::CardRecord:
            inPacket = true;
            packet.assign(1, b);
            packetLength = 0;
            packetExchange = *e;
            packetFault = nullptr;
            if (fault) {
                packetFaultCopy = *fault;
                packetFault = &packetFaultCopy;
            }
            AnnouncedLength();
            return true;
        }
        return true;
    }

    // The length the packet's framing announces, once enough of it has arrived.
    void AnnouncedLength()
    {
        if (packetExchange == SimExchange::EscPacket) {
            if (packet.size() >= 2) {
                packetLength = 6 + static_cast<std::size_t>(packet[1]);  // 3A, N, addr(2), type, N data, checksum
            }
        } else if (packet.size() >= 2) {
            packetLength = 2 + (static_cast<std::size_t>(packet[0]) << 8) + packet[1];
        }
    }

    void FinishPacket(TimePoint now)
    {
        inPacket = false;
        SimPacket p;
        p.bytes = std::move(packet);
        packet.clear();
        p.complete = packetLength != 0 && p.bytes.size() == packetLength;
        const std::uint8_t ack = packetExchange == SimExchange::EscPacket ? kEscPacketAck : kCardRecordAck;
        p.acknowledged = Reply(packetExchange, packetFault, now, {ack});
        if (p.acknowledged) {
            updateWritten = true;
        }
        record.packets.push_back(std::move(p));
    }

    // Handles bytes that arrived together. A packet that has its announced length
    // when the bytes run out is complete.
    void ProcessChunk(const std::uint8_t* data, std::size_t n, TimePoint now)
    {
        for (std::size_t i = 0; i < n; ++i) {
            if (!ProcessByte(data[i], now)) {
                return;  // unplugged: the rest never arrived
            }
        }
        if (inPacket && packetLength != 0 && packet.size() >= packetLength) {
            FinishPacket(now);
        }
    }

    // ---- the serving thread ----

    // When the first queued byte is to be on the line.
    TimePoint SendTime(TimePoint due, TimePoint lineFree) const
    {
        if (!settings.pace) {
            return due;
        }
        return std::max(due, lineFree) + kByteTime;
    }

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
        if (settings.pace) {
            lineFreeAt = sendTimes[done - 1];
        }
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(done));
    }

    // Runs a command from another thread; called with `lock` held.
    bool RunCommand(Command c)
    {
        switch (c) {
        case Command::None:
            return true;
        case Command::Stop:
            ClosePty(false);
            return true;
        case Command::Unplug:
            ClosePty();
            return true;
        case Command::Replug:
            ClosePty();
            return OpenPty();
        }
        return false;
    }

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
            if (!out.empty() && !outBlocked) {
                wake = std::min(wake, SendTime(out.front().due, lineFreeAt));
            }
            if (inPacket) {
                wake = std::min(wake, lastByteAt + std::chrono::milliseconds(settings.packetIdleGapMs));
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
                while (::read(wakeRead, drain, sizeof drain) > 0) {
                }
            }
            now = Clock::now();
            if (fds[1].fd >= 0 && fds[1].fd == master && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                std::uint8_t buf[4096];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0) {
                    ProcessChunk(buf, static_cast<std::size_t>(n), now);
                    changed.notify_all();
                } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                    masterQuietUntil = now + std::chrono::milliseconds(10);  // no slave side: try again later
                }
            }
            if (fds[1].fd >= 0 && (fds[1].revents & POLLOUT)) {
                outBlocked = false;
            }
            if (inPacket && now - lastByteAt >= std::chrono::milliseconds(settings.packetIdleGapMs)) {
                FinishPacket(now);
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
        if (!impl_->tempDir.empty()) {
            ::rmdir(impl_->tempDir.c_str());
        }
        impl_->tempDir.clear();
        impl_->linkPath.clear();
        return false;
    }
    impl_->running = true;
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

SimSettings DeviceSimulator::Settings() const
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->settings;
}

void DeviceSimulator::SetSettings(const SimSettings& settings)
{
    UpdateSettings([&](SimSettings& s) { s = settings; });
}

void DeviceSimulator::UpdateSettings(const std::function<void(SimSettings&)>& change)
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    const SimSettings before = impl_->settings;
    change(impl_->settings);
    for (std::size_t i = 0; i < kSimExchangeCount; ++i) {
        if (!(before.faults[i] == impl_->settings.faults[i]) ||
            before.laterFaults[i] != impl_->settings.laterFaults[i]) {
            impl_->faultSeen[i] = 0;
        }
    }
    if (before.device != impl_->settings.device) {
        impl_->state = Impl::DeviceState::Ready;  // a different device is behind the link now
    }
}

SimRecord DeviceSimulator::Record() const
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->record;
}

void DeviceSimulator::ClearRecord()
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->record = SimRecord{};
}

bool DeviceSimulator::WaitUntil(const std::function<bool(const SimRecord&)>& condition, std::uint32_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(impl_->mu);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return condition(impl_->record); });
}

bool DeviceSimulator::WaitForRequests(SimExchange e, std::uint32_t count, std::uint32_t timeoutMs) const
{
    return WaitUntil([&](const SimRecord& r) { return r.Requests(e) >= count; }, timeoutMs);
}
