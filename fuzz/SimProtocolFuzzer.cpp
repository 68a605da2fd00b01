// The simulated device's side of the protocol, as it sees whatever the computer writes.
// The device's state machine is driven directly, on its own clock: no terminal, no thread,
// no waiting. The input chooses the device, the echo, the packet idle gap, the identity
// after an update and up to three faults; then a run of events, each some milliseconds
// after the one before: bytes arriving together (1 to 64), time passing, a fault changed
// for one exchange, the adapter pulled out and plugged in again.
//
// Checked after every event: the device received exactly the bytes fed, up to the one an
// Unplug fault struck on, and then sends nothing; the link echoes exactly what was received
// (inverted only under a WrongEcho fault) at the time it arrived; replies are never due
// before their request nor later than the longest LateReply delay; a packet in progress is
// ended by the idle gap and not before. At the end: every packet is a stretch of received
// bytes, in order, and complete only at its announced length; no exchange is answered more
// often than asked; without faults every request is answered and every packet acknowledged;
// the link alone answers nothing; and the same events give the same bytes and record again.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "sim/DeviceStateMachine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

constexpr std::uint32_t kMaxDelayMs = 200;

enum class EventKind : std::uint8_t { Feed, Advance, ChangeFault, Replug };

struct Event {
    EventKind kind = EventKind::Feed;
    SimTime at{};
    Bytes bytes;                                       // Feed
    SimExchange exchange = SimExchange::EscHeartbeat;  // ChangeFault
    SimFault fault;                                    // ChangeFault
};

SimFault ChooseFault(FuzzedDataProvider& input)
{
    SimFault f;
    f.kind = input.PickValueInArray({SimFaultKind::Silent, SimFaultKind::WrongReply, SimFaultKind::LateReply,
                                     SimFaultKind::ShortReply, SimFaultKind::Unplug, SimFaultKind::WrongEcho,
                                     SimFaultKind::DoubleReply});
    if (f.kind == SimFaultKind::WrongReply) {
        const std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 3);
        for (std::size_t k = 0; k < n; ++k) f.reply.push_back(input.ConsumeIntegral<std::uint8_t>());
    }
    f.delayMs = input.ConsumeIntegralInRange<std::uint32_t>(0, kMaxDelayMs);
    f.after = input.ConsumeIntegralInRange<std::uint32_t>(0, 4);
    f.times = input.ConsumeBool() ? SimFault::kEvery : input.ConsumeIntegralInRange<std::uint32_t>(1, 3);
    return f;
}

SimExchange ChooseExchange(FuzzedDataProvider& input)
{
    return static_cast<SimExchange>(input.ConsumeIntegralInRange<std::size_t>(0, kSimExchangeCount - 1));
}

SimSettings ChooseSettings(FuzzedDataProvider& input)
{
    SimSettings s;
    s.device = input.PickValueInArray({SimDevice::None, SimDevice::Esc, SimDevice::EscFixOnly, SimDevice::ProgramCard});
    s.echo = input.ConsumeBool();
    s.packetIdleGapMs = input.ConsumeIntegralInRange<std::uint32_t>(0, 40);
    if (input.ConsumeBool()) {
        std::array<std::uint8_t, 7> identity{};
        for (auto& b : identity) b = input.ConsumeIntegral<std::uint8_t>();
        s.identityAfterUpdate = identity;
    }
    const int faults = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < faults; ++i) {
        const SimExchange e = ChooseExchange(input);
        s.AddFault(e, ChooseFault(input));
    }
    return s;
}

std::vector<Event> ChooseEvents(FuzzedDataProvider& input)
{
    std::vector<Event> events;
    SimTime now = milliseconds(1000);
    while (input.remaining_bytes() > 0) {
        Event ev;
        const int op = input.ConsumeIntegralInRange(0, 9);
        ev.kind = op < 7    ? EventKind::Feed
                  : op == 7 ? EventKind::Advance
                  : op == 8 ? EventKind::ChangeFault
                            : EventKind::Replug;
        now += milliseconds(input.ConsumeIntegralInRange(0, 60));
        ev.at = now;
        if (ev.kind == EventKind::Feed) {
            ev.bytes = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(1, 64));
            if (ev.bytes.empty()) break;
        } else if (ev.kind == EventKind::ChangeFault) {
            ev.exchange = ChooseExchange(input);
            ev.fault = input.ConsumeBool() ? SimFault{} : ChooseFault(input);
        }
        events.push_back(std::move(ev));
    }
    return events;
}

bool AnyFault(const SimSettings& s, SimFaultKind kind)
{
    for (std::size_t e = 0; e < kSimExchangeCount; ++e) {
        if (s.faults[e].kind == kind) return true;
        for (const SimFault& f : s.laterFaults[e]) {
            if (f.kind == kind) return true;
        }
    }
    return false;
}

bool AnyFault(const SimSettings& s)
{
    for (std::size_t e = 0; e < kSimExchangeCount; ++e) {
        if (s.faults[e].kind != SimFaultKind::None || !s.laterFaults[e].empty()) return true;
    }
    return false;
}

std::size_t AnnouncedLength(SimDevice device, const Bytes& packet)
{
    if (packet.size() < 2) return 0;
    if (device == SimDevice::ProgramCard) return 2 + (static_cast<std::size_t>(packet[0]) << 8) + packet[1];
    return 6 + static_cast<std::size_t>(packet[1]);
}

// Replies are due no sooner than the event that caused them and no later than the longest delay.
void CheckDue(const std::vector<SimOutput>& out, SimTime now)
{
    for (const SimOutput& o : out) {
        if (o.origin == SimOrigin::Link) {
            FUZZ_CHECK(o.due == now);
        } else {
            FUZZ_CHECK(o.due >= now && o.due <= now + milliseconds(kMaxDelayMs));
        }
    }
}

// Runs the events on a fresh machine, checking every step; gives back every byte that went out.
std::vector<SimOutput> Run(const SimSettings& initial, const std::vector<Event>& events, SimRecord& record)
{
    DeviceStateMachine machine(initial);
    std::vector<SimOutput> all;
    std::uint32_t unplugs = 0;
    std::uint32_t lostPackets = 0;  // in progress when the adapter was pulled out: asked for, never answered
    bool faulted = AnyFault(initial);
    for (const Event& ev : events) {
        switch (ev.kind) {
        case EventKind::Feed: {
            const SimSettings& s = machine.Settings();
            const bool wrongEchoes = AnyFault(s, SimFaultKind::WrongEcho);
            const std::size_t before = machine.Record().received.size();
            const SimFeedResult r = machine.Feed(ev.bytes, ev.at);
            const Bytes& received = machine.Record().received;
            const std::size_t got = received.size() - before;
            FUZZ_CHECK(
                std::equal(received.begin() + static_cast<std::ptrdiff_t>(before), received.end(), ev.bytes.begin()));
            if (r.pulledOut) {
                FUZZ_CHECK(got < ev.bytes.size());
                FUZZ_CHECK(r.out.empty());
                FUZZ_CHECK(!machine.NextDeadline());
                ++unplugs;
                machine.Reset();  // a fresh adapter is plugged in
                break;
            }
            FUZZ_CHECK(got == ev.bytes.size());
            Bytes echoed;
            for (const SimOutput& o : r.out) {
                if (o.origin == SimOrigin::Link) echoed.push_back(o.byte);
            }
            FUZZ_CHECK(echoed.size() == (s.echo ? got : 0));
            for (std::size_t i = 0; i < echoed.size(); ++i) {
                FUZZ_CHECK(echoed[i] == ev.bytes[i] ||
                           (wrongEchoes && echoed[i] == static_cast<std::uint8_t>(~ev.bytes[i])));
            }
            CheckDue(r.out, ev.at);
            if (const auto deadline = machine.NextDeadline()) {
                FUZZ_CHECK(*deadline == ev.at + milliseconds(s.packetIdleGapMs));
            }
            all.insert(all.end(), r.out.begin(), r.out.end());
            break;
        }
        case EventKind::Advance: {
            const auto deadline = machine.NextDeadline();
            const std::size_t packets = machine.Record().packets.size();
            const std::vector<SimOutput> out = machine.Advance(ev.at);
            const bool due = deadline && ev.at >= *deadline;
            FUZZ_CHECK(machine.Record().packets.size() == packets + (due ? 1 : 0));
            FUZZ_CHECK(due ? !machine.NextDeadline() : (out.empty() && machine.NextDeadline() == deadline));
            for (const SimOutput& o : out) FUZZ_CHECK(o.origin == SimOrigin::Device);
            CheckDue(out, ev.at);
            all.insert(all.end(), out.begin(), out.end());
            break;
        }
        case EventKind::ChangeFault: {
            SimSettings s = machine.Settings();
            s.Fault(ev.exchange) = ev.fault;
            s.laterFaults[static_cast<std::size_t>(ev.exchange)].clear();
            machine.SetSettings(s);
            faulted = faulted || ev.fault.kind != SimFaultKind::None;
            break;
        }
        case EventKind::Replug:
            lostPackets += machine.NextDeadline() ? 1 : 0;
            machine.PullOut();
            machine.Reset();
            ++unplugs;
            FUZZ_CHECK(!machine.NextDeadline());
            break;
        }
    }

    record = machine.Record();
    const SimSettings& s = machine.Settings();
    FUZZ_CHECK(record.unplugs == unplugs);
    // Packets are stretches of the received bytes, one after the other.
    auto from = record.received.begin();
    for (const SimPacket& p : record.packets) {
        FUZZ_CHECK(!p.bytes.empty());
        if (p.complete) FUZZ_CHECK(p.bytes.size() == AnnouncedLength(s.device, p.bytes));
        from = std::search(from, record.received.end(), p.bytes.begin(), p.bytes.end());
        FUZZ_CHECK(from != record.received.end());
        from += static_cast<std::ptrdiff_t>(p.bytes.size());
        if (!faulted) FUZZ_CHECK(p.acknowledged);
    }
    for (std::size_t e = 0; e < kSimExchangeCount; ++e) {
        FUZZ_CHECK(record.answers[e] <= record.requests[e]);
        const bool silentHeartbeat =
            s.device == SimDevice::EscFixOnly && e == static_cast<std::size_t>(SimExchange::EscHeartbeat);
        // A packet lost with the adapter, or still open at the end, was asked for but not answered.
        const bool packets = e == static_cast<std::size_t>(SimExchange::EscPacket) ||
                             e == static_cast<std::size_t>(SimExchange::CardRecord);
        const std::uint32_t unanswered = packets ? lostPackets + (machine.NextDeadline() ? 1 : 0) : 0;
        if (!faulted && !silentHeartbeat) FUZZ_CHECK(record.answers[e] + unanswered >= record.requests[e]);
    }
    if (s.device == SimDevice::None) {
        FUZZ_CHECK(record.packets.empty());
        for (const SimOutput& o : all) FUZZ_CHECK(o.origin == SimOrigin::Link);
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const SimSettings settings = ChooseSettings(input);
    const std::vector<Event> events = ChooseEvents(input);

    SimRecord first;
    SimRecord second;
    const std::vector<SimOutput> out = Run(settings, events, first);
    FUZZ_CHECK(Run(settings, events, second) == out);
    FUZZ_CHECK(first.received == second.received);
    FUZZ_CHECK(first.requests == second.requests && first.answers == second.answers);
    FUZZ_CHECK(first.packets.size() == second.packets.size());
    for (std::size_t i = 0; i < first.packets.size(); ++i) {
        FUZZ_CHECK(first.packets[i].bytes == second.packets[i].bytes);
        FUZZ_CHECK(first.packets[i].complete == second.packets[i].complete);
        FUZZ_CHECK(first.packets[i].acknowledged == second.packets[i].acknowledged);
    }
    return 0;
}
