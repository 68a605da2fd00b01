// The simulator's side of the protocol, as the device sees whatever the computer writes.
// Every input runs a fresh simulator on a pseudo-terminal: the input chooses the device,
// the echo, a packet idle gap of 1 to 3 ms, up to two faults, and then the bytes, written
// to the line in chunks of 1 to 64 (each one received before the next is written).
//
// Checked: the simulator receives exactly what was written (up to an unplugging), every
// packet is made of received bytes in order and is complete only at its announced length,
// no exchange is answered more often than asked, the link alone echoes everything back,
// and nothing hangs (every wait is bounded).
#include <fuzzer/FuzzedDataProvider.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "sim/DeviceSimulator.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWaitMs = 3000;

SimSettings ChooseSettings(FuzzedDataProvider& input)
{
    SimSettings s;
    s.device = input.PickValueInArray({SimDevice::None, SimDevice::Esc, SimDevice::EscFixOnly, SimDevice::ProgramCard});
    s.echo = input.ConsumeBool();
    s.packetIdleGapMs = input.ConsumeIntegralInRange<std::uint32_t>(1, 3);
    if (input.ConsumeBool()) {
        std::array<std::uint8_t, 7> identity{};
        for (auto& b : identity) b = input.ConsumeIntegral<std::uint8_t>();
        s.identityAfterUpdate = identity;
    }
    const int faults = input.ConsumeIntegralInRange(0, 2);
    for (int i = 0; i < faults; ++i) {
        SimFault& f = s.faults[input.ConsumeIntegralInRange<std::size_t>(0, kSimExchangeCount - 1)];
        f.kind = input.PickValueInArray({SimFaultKind::Silent, SimFaultKind::WrongReply, SimFaultKind::LateReply,
                                         SimFaultKind::ShortReply, SimFaultKind::Unplug});
        if (f.kind == SimFaultKind::WrongReply) {
            const std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 3);
            for (std::size_t k = 0; k < n; ++k) f.reply.push_back(input.ConsumeIntegral<std::uint8_t>());
        }
        f.delayMs = input.ConsumeIntegralInRange<std::uint32_t>(0, 3);
        f.after = input.ConsumeIntegralInRange<std::uint32_t>(0, 4);
        f.times = input.ConsumeBool() ? SimFault::kEvery : input.ConsumeIntegralInRange<std::uint32_t>(1, 3);
    }
    return s;
}

// Reads whatever is waiting on the line; false once the line is gone.
bool Drain(int fd, Bytes& back)
{
    std::uint8_t buf[512];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            back.insert(back.end(), buf, buf + n);
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

// Writes the whole chunk; false when the line went away (the adapter was pulled out).
bool WriteAll(int fd, const Bytes& chunk, Bytes& back)
{
    std::size_t done = 0;
    while (done < chunk.size()) {
        const ssize_t n = ::write(fd, chunk.data() + done, chunk.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (!Drain(fd, back)) return false;
        pollfd p{fd, POLLOUT, 0};
        FUZZ_CHECK(::poll(&p, 1, kWaitMs) > 0);
        if ((p.revents & (POLLHUP | POLLERR)) != 0) return false;
    }
    return true;
}

// True when `part` can be picked out of `whole` in order.
bool IsSubsequence(const Bytes& part, const Bytes& whole)
{
    std::size_t j = 0;
    for (std::size_t i = 0; i < whole.size() && j < part.size(); ++i) {
        if (whole[i] == part[j]) ++j;
    }
    return j == part.size();
}

std::size_t AnnouncedLength(SimDevice device, const Bytes& packet)
{
    if (packet.size() < 2) return 0;
    if (device == SimDevice::ProgramCard) return 2 + (static_cast<std::size_t>(packet[0]) << 8) + packet[1];
    return 6 + static_cast<std::size_t>(packet[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const SimSettings settings = ChooseSettings(input);
    std::vector<Bytes> chunks;
    while (input.remaining_bytes() > 0) {
        const std::size_t n = input.ConsumeIntegralInRange<std::size_t>(1, 64);
        Bytes chunk = input.ConsumeBytes<std::uint8_t>(n);
        if (chunk.empty()) break;
        chunks.push_back(std::move(chunk));
    }

    DeviceSimulator sim(settings);
    FUZZ_CHECK(sim.Start());
    const int fd = ::open(sim.Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);

    Bytes written;
    Bytes back;
    bool plugged = true;
    for (const Bytes& chunk : chunks) {
        if (!WriteAll(fd, chunk, back)) {
            plugged = false;
            break;
        }
        written.insert(written.end(), chunk.begin(), chunk.end());
        const std::size_t sent = written.size();
        FUZZ_CHECK(sim.WaitUntil([sent](const SimRecord& r) { return r.received.size() >= sent || r.unplugs > 0; }, kWaitMs));
        if (!Drain(fd, back) || !sim.IsPlugged()) {
            plugged = false;
            break;
        }
    }

    // The link alone answers nothing and faults nothing: it gives back exactly what it got.
    if (plugged && settings.device == SimDevice::None) {
        const std::size_t expected = settings.echo ? written.size() : 0;
        for (int waited = 0; back.size() < expected && waited < kWaitMs; ++waited) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 1);
            FUZZ_CHECK(Drain(fd, back));
        }
        FUZZ_CHECK(back == (settings.echo ? written : Bytes{}));
    }

    const SimRecord record = sim.Record();
    sim.Stop();
    ::close(fd);

    FUZZ_CHECK(record.unplugs <= 1);
    FUZZ_CHECK(record.received.size() <= written.size());
    FUZZ_CHECK(Bytes(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(record.received.size())) == record.received);
    if (record.unplugs == 0) FUZZ_CHECK(record.received == written);
    Bytes packed;
    for (const SimPacket& p : record.packets) {
        FUZZ_CHECK(!p.bytes.empty());
        if (p.complete) FUZZ_CHECK(p.bytes.size() == AnnouncedLength(settings.device, p.bytes));
        packed.insert(packed.end(), p.bytes.begin(), p.bytes.end());
    }
    FUZZ_CHECK(IsSubsequence(packed, record.received));
    for (std::size_t e = 0; e < kSimExchangeCount; ++e) FUZZ_CHECK(record.answers[e] <= record.requests[e]);
    if (settings.device == SimDevice::None) FUZZ_CHECK(record.packets.empty());
    return 0;
}
