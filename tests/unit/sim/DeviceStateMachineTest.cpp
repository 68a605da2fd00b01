// The simulated link and device driven directly, byte in and bytes out on the machine's own
// clock: no terminal, no thread, no waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/DeviceStateMachine.h"

// Readable failures: "0x26 from the device at 5250 ms".
void PrintTo(const SimOutput& o, std::ostream* os)
{
    *os << "0x" << std::hex << int{o.byte} << std::dec << (o.origin == SimOrigin::Link ? " echoed" : " from the device")
        << " at " << std::chrono::duration<double, std::milli>(o.due).count() << " ms";
}

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Feeds request bytes to DeviceStateMachine at times the tests choose, and compares the echoes,
// the replies and the machine's record with lists of bytes. Host does the feeding for most tests:
// it owns the clock, collects the output, and From and InOrder turn that into plain bytes. A
// packet is acknowledged only in update mode, so a test that sends packets first sends the
// handshake, 0xD6 0x39 0x31 for an ESC. The last test feeds the machine without Host because it
// needs exact instants.
const std::array<std::uint8_t, 7> kIdentity = SimSettings{}.identity;
const std::array<std::uint8_t, 7> kNewIdentity = {0x0B, 0x40, 0x81, 0x05, 0x00, 0x04, 0x00};

Bytes IdentityBytes(const std::array<std::uint8_t, 7>& identity)
{
    return {identity.begin(), identity.end()};
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The computer's side: feeds requests one millisecond apart and keeps everything that came back.
struct Host {
    // The machine gets its settings once, here, so faults and timeouts must be set before a Host
    // is made.
    explicit Host(SimSettings settings) : machine(std::move(settings)) {}

    // Feeds `request` in pieces of `piece` bytes (0: all at once) and returns what it brought.
    std::vector<SimOutput> Send(const Bytes& request, std::size_t piece = 0)
    {
        std::vector<SimOutput> got;
        // With `piece` 0 the step is the whole request. An empty request gives a step of 0, but
        // the loop then never runs.
        const std::size_t step = piece == 0 ? request.size() : piece;
        for (std::size_t at = 0; at < request.size(); at += step) {
            // The last piece may be shorter: an 18-byte card record in pieces of 7 goes in as 7, 7
            // and 4.
            const std::size_t n = std::min(step, request.size() - at);
            // Each piece carries the same time, so cutting a request up adds no gap between its
            // bytes.
            SimFeedResult r = machine.Feed(request.data() + at, n, now);
            got.insert(got.end(), r.out.begin(), r.out.end());
            // Once set it stays set, whichever later request is sent.
            pulledOut = pulledOut || r.pulledOut;
        }
        all.insert(all.end(), got.begin(), got.end());
        // The clock moves once per Send, after the last piece. A test that then adds 400 ms has
        // made a gap of 401 ms since the last byte.
        now += 1ms;
        return got;
    }

    DeviceStateMachine machine;
    // Moved on by Send, and by hand where a test needs a quiet spell.
    SimTime now = 1s;
    // Output of every Send so far, for checks over a whole exchange; Send itself returns only its
    // own share.
    std::vector<SimOutput> all;
    bool pulledOut = false;
};

// Keeps one side's bytes in their order, so a check of the replies does not depend on where the
// echoes fall between them.
Bytes From(const std::vector<SimOutput>& out, SimOrigin origin)
{
    Bytes bytes;
    for (const SimOutput& o : out) {
        if (o.origin == origin) bytes.push_back(o.byte);
    }
    return bytes;
}

// The bytes in line order as the link sends them: the echo of a request, then the reply.
Bytes InOrder(const std::vector<SimOutput>& out)
{
    Bytes bytes;
    for (const SimOutput& o : out) bytes.push_back(o.byte);
    return bytes;
}

// One ESC line packet (an Intel HEX record as bytes after the 0x3A), with its checksum.
Bytes EscPacket(std::uint16_t address, std::uint8_t type, const Bytes& data)
{
    // The length is one byte and counts the data only, so data must not exceed 255 bytes. The
    // whole packet is six bytes longer than its data.
    Bytes p = {0x3A, static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
               static_cast<std::uint8_t>(address & 0xFF), type};
    p.insert(p.end(), data.begin(), data.end());
    std::uint8_t sum = 0;
    // The sum leaves out the start byte. The checksum is its negative, so everything after 0x3A
    // adds up to 0 modulo 256: data 01 02 at address 0 sums to 02 + 01 + 02 = 05, and the checksum
    // is 0xFB.
    for (std::size_t i = 1; i < p.size(); ++i) sum = static_cast<std::uint8_t>(sum + p[i]);
    p.push_back(static_cast<std::uint8_t>(-sum));
    return p;
}

// One program card record: big-endian length, then the data.
Bytes CardRecord(const Bytes& data)
{
    // The length does not count its own two bytes: 200 bytes of data start with 00 C8 and make a
    // record of 202.
    Bytes r = {static_cast<std::uint8_t>(data.size() >> 8), static_cast<std::uint8_t>(data.size() & 0xFF)};
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// Data that holds every byte the device treats as a request of its own.
Bytes Awkward(std::size_t n, std::uint8_t seed)
{
    static const Bytes kRequests = {0xD4, 0xD5, 0xD6, 0xD7, 0x3A, 0x39, 0x31};
    Bytes b;
    for (std::size_t i = 0; i < n; ++i) {
        // Every third byte is a request byte, the rest count up from the seed, cut to eight bits.
        // Awkward(5, 3) gives D4 0A 11 D5 1F. The list has seven entries, so 0x31 first turns up
        // at index 18, in data of 19 bytes or more.
        b.push_back(i % 3 == 0 ? kRequests[(i / 3) % kRequests.size()] : static_cast<std::uint8_t>(seed + i * 7));
    }
    return b;
}

TEST(DeviceStateMachine, AnswersHeartbeatsAndIdentityQueriesAtOnce)
{
    struct Case {
        const char* name;
        SimDevice device;
        Bytes request;
        Bytes reply;
        SimExchange exchange;
        std::uint32_t requests;  // of `exchange`
    };
    // An unanswered byte can count in two ways: the fix-only ESC's heartbeat is recorded as a
    // request without an answer, while a byte that the card does not take, or that meets no
    // device, is not counted under the exchange named. The echo comes back in each case, as it is
    // the link's and not the device's.
    const Case cases[] = {
        {"ESC heartbeat", SimDevice::Esc, {0xD5}, {0x26}, SimExchange::EscHeartbeat, 1},
        {"ESC fix-mode heartbeat", SimDevice::Esc, {0xD6}, {0xD7}, SimExchange::EscStep1, 1},
        {"ESC identity", SimDevice::Esc, {0xD7}, IdentityBytes(kIdentity), SimExchange::Identity, 1},
        {"fix-only ESC ignores the heartbeat", SimDevice::EscFixOnly, {0xD5}, {}, SimExchange::EscHeartbeat, 1},
        {"fix-only ESC identity", SimDevice::EscFixOnly, {0xD7}, IdentityBytes(kIdentity), SimExchange::Identity, 1},
        {"card heartbeat", SimDevice::ProgramCard, {0xD4}, {0xD6, 0x41}, SimExchange::CardHeartbeat, 1},
        {"card identity", SimDevice::ProgramCard, {0xD7}, IdentityBytes(kIdentity), SimExchange::Identity, 1},
        {"card ignores the ESC heartbeat", SimDevice::ProgramCard, {0xD5}, {}, SimExchange::CardHeartbeat, 0},
        {"the link alone", SimDevice::None, {0xD5}, {}, SimExchange::EscHeartbeat, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings settings;
        settings.device = c.device;
        Host host(settings);
        const SimTime sentAt = host.now;
        const std::vector<SimOutput> out = host.Send(c.request);
        EXPECT_EQ(InOrder(out), Concat({c.request, c.reply})) << "the echo comes first, then the reply";
        EXPECT_EQ(From(out, SimOrigin::Link), c.request);
        // Without a fault nothing is delayed: echo and reply fall due at the very time of the
        // feed.
        for (const SimOutput& o : out) EXPECT_EQ(o.due, sentAt);
        EXPECT_EQ(host.machine.Record().received, c.request);
        EXPECT_EQ(host.machine.Record().Requests(c.exchange), c.requests);
        // Answers counts replies, not bytes, so the seven identity bytes are one answer, as are
        // the card heartbeat's two.
        EXPECT_EQ(host.machine.Record().Answers(c.exchange), c.reply.empty() ? 0u : 1u);
    }
}

TEST(DeviceStateMachine, WholeUpdateIsRecordedByteForByte)
{
    // Three data packets and the closing one, type 1 without data, which is acknowledged like the
    // others.
    const std::vector<Bytes> escLines = {EscPacket(0x0000, 0x00, Awkward(16, 1)),
                                         EscPacket(0x0010, 0x00, Awkward(16, 2)),
                                         EscPacket(0x0020, 0x00, Awkward(5, 3)), EscPacket(0x0000, 0x01, {})};
    // Sizes from 1 to 253 bytes, so the end of a record can be found only from its length.
    const std::vector<Bytes> cardRecords = {CardRecord(Awkward(16, 4)), CardRecord(Awkward(200, 5)),
                                            CardRecord(Awkward(1, 6)), CardRecord(Awkward(253, 7))};
    struct Step {
        Bytes request;
        Bytes reply;
    };
    struct Case {
        const char* name;
        SimDevice device;
        // The order matters, because a byte's meaning depends on the state. For the card 0xD7 asks
        // for the identity in Ready, but after 0xD6 it is the second step and is answered with
        // 0xD8.
        std::vector<Step> handshake;
        std::vector<Bytes> packets;
        std::uint8_t ack;
        Step heartbeat;     // after the update
        std::size_t piece;  // bytes fed at once (0: a packet at once)
    };
    const Case cases[] = {
        {"ESC",
         SimDevice::Esc,
         {{{0xD6}, {0xD7}}, {{0x39}, {0x61}}, {{0x31}, {0x01}}},
         escLines,
         0x01,
         {{0xD5}, {0x26}},
         0},
        {"ESC, a byte at a time",
         SimDevice::Esc,
         {{{0xD6}, {0xD7}}, {{0x39}, {0x61}}, {{0x31}, {0x01}}},
         escLines,
         0x01,
         {{0xD5}, {0x26}},
         1},
        {"program card",
         SimDevice::ProgramCard,
         {{{0xD6}, {0xD7}}, {{0xD7}, {0xD8}}},
         cardRecords,
         0x11,
         {{0xD4}, {0xD6, 0x41}},
         0},
        {"program card, 7 bytes at a time",
         SimDevice::ProgramCard,
         {{{0xD6}, {0xD7}}, {{0xD7}, {0xD8}}},
         cardRecords,
         0x11,
         {{0xD4}, {0xD6, 0x41}},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings settings;
        settings.device = c.device;
        // Differs from the identity set for the start, so the query at the end shows that the
        // update took effect.
        settings.identityAfterUpdate = kNewIdentity;
        Host host(settings);
        Bytes sent;
        for (const Step& s : c.handshake) {
            EXPECT_EQ(InOrder(host.Send(s.request)), Concat({s.request, s.reply}));
            sent = Concat({sent, s.request});
        }
        Bytes image;
        for (const Bytes& p : c.packets) {
            // However the packet is cut up, there is one acknowledgement, and it follows the echo
            // of the last byte. Request bytes inside the data must draw no reply of their own.
            EXPECT_EQ(InOrder(host.Send(p, c.piece)), Concat({p, {c.ack}}));
            // A packet still open would leave a deadline for its idle gap.
            EXPECT_FALSE(host.machine.NextDeadline()) << "the packet ended at its announced length";
            sent = Concat({sent, p});
            // Whole packets are collected, with header and checksum, since FlashedBytes is
            // compared with them as they were sent and not with the data alone.
            image = Concat({image, p});
        }
        // The heartbeat ends update mode; the identity query then finds the new firmware.
        EXPECT_EQ(InOrder(host.Send(c.heartbeat.request)), Concat({c.heartbeat.request, c.heartbeat.reply}));
        EXPECT_EQ(From(host.Send({0xD7}), SimOrigin::Device), IdentityBytes(kNewIdentity));
        sent = Concat({sent, c.heartbeat.request, {0xD7}});

        const SimRecord& record = host.machine.Record();
        EXPECT_EQ(record.received, sent);
        EXPECT_EQ(record.AcceptedPackets(), c.packets);
        EXPECT_EQ(record.FlashedBytes(), image);
        // AcceptedPackets could match while a refused packet was also recorded; equal counts rule
        // that out.
        ASSERT_EQ(record.packets.size(), c.packets.size());
        for (const SimPacket& p : record.packets) EXPECT_TRUE(p.complete);
        EXPECT_EQ(From(host.all, SimOrigin::Link), sent) << "every byte was echoed once, in order";
        EXPECT_EQ(record.stray, Bytes{}) << "every byte belonged to an exchange";
    }
}

// Text on the line (a program's progress output gone astray) is recorded as stray; and a
// device with a watchdog is back in Ready after a quiet spell, so a packet then gets no
// acknowledgement.
TEST(DeviceStateMachine, StrayBytesAreRecordedAndTheWatchdogEndsUpdateModeAfterQuiet)
{
    SimSettings settings;
    // The handshake and the stray text go in at 1000 to 1003 ms on Host's clock. The first packet
    // follows at 1404 ms, 401 ms after the last byte, and the second at 1905 ms, 501 ms after the
    // first.
    settings.quietResetMs = 500;
    Host host(settings);
    host.Send({0xD6});
    host.Send({0x39});
    host.Send({0x31});
    host.Send({'\r', '4', '%'});  // in update mode: not a packet, not a request
    EXPECT_EQ(host.machine.Record().stray, (Bytes{'\r', '4', '%'}));

    const Bytes packet = EscPacket(0x0000, 0x00, {0x01, 0x02});
    host.now += 400ms;
    EXPECT_EQ(From(host.Send(packet), SimOrigin::Device), Bytes{0x01}) << "quiet for less than the watchdog";
    host.now += 500ms;
    EXPECT_EQ(From(host.Send(packet), SimOrigin::Device), Bytes{}) << "the watchdog ran out: back in Ready";
    EXPECT_EQ(host.machine.Record().quietResets, 1u);
    // The second packet was echoed but arrived in Ready, so only the first is listed.
    EXPECT_EQ(host.machine.Record().AcceptedPackets(), std::vector<Bytes>{packet});
}

// A board wired to DTR: each change of the line resets it, back in Ready; the same level set
// again is no edge; a device that is not wired so ignores the line.
TEST(DeviceStateMachine, AChangeOfDtrResetsADeviceWiredToIt)
{
    const Bytes packet = EscPacket(0x0000, 0x00, {0x01, 0x02});
    SimSettings settings;
    settings.resetOnDtr = true;
    Host host(settings);
    // The line starts low, so the first raise is already an edge. It counts as a reset, though no
    // update is under way to be broken off.
    EXPECT_EQ(host.machine.SetDtr(true), SimDtrOutcome::ResetIdle) << "the open raises it";
    EXPECT_EQ(host.machine.SetDtr(true), SimDtrOutcome::Unchanged);
    host.Send({0xD6});
    host.Send({0x39});
    host.Send({0x31});
    EXPECT_EQ(From(host.Send(packet), SimOrigin::Device), Bytes{0x01}) << "in update mode";
    // Three bytes of eight: the start, the length and half the address. The reset drops them, so
    // the packet sent next is not taken as their continuation.
    host.Send(Bytes(packet.begin(), packet.begin() + 3));  // a packet under way
    EXPECT_EQ(host.machine.SetDtr(false), SimDtrOutcome::ResetMidUpdate);
    EXPECT_EQ(From(host.Send(packet), SimOrigin::Device), Bytes{}) << "back in Ready: a packet is no request";
    // The raise at the start and the drop in mid-update; setting the same level again added
    // nothing.
    EXPECT_EQ(host.machine.Record().dtrResets, 2u);
    EXPECT_EQ(host.machine.Record().dtrResetsMidUpdate, 1u);
    EXPECT_EQ(host.machine.Record().AcceptedPackets(), std::vector<Bytes>{packet});

    Host unwired{SimSettings{}};
    unwired.Send({0xD6});
    EXPECT_EQ(unwired.machine.SetDtr(true), SimDtrOutcome::Ignored);
    // 0x61 is the answer to 0x39 after 0xD6, so the change of DTR left the handshake where it was.
    EXPECT_EQ(From(unwired.Send({0x39}), SimOrigin::Device), Bytes{0x61}) << "still in step 1";
    EXPECT_EQ(unwired.machine.Record().dtrResets, 0u);
}

TEST(DeviceStateMachine, FaultsChangeOnlyWhatGoesBack)
{
    const Bytes escHandshake = {0xD6, 0x39, 0x31};
    const Bytes packet0 = EscPacket(0x0000, 0x00, {1, 2, 3});
    const Bytes packet1 = EscPacket(0x0003, 0x00, {4, 5});
    struct Case {
        const char* name;
        SimDevice device;
        // Applied to fresh settings for each case, before the machine is made from them.
        std::function<void(SimSettings&)> faults;
        std::vector<Bytes> requests;  // each fed at once
        Bytes echoed;
        Bytes replies;
        // Packets acknowledged as good; one that was refused and sent again counts once.
        std::size_t acceptedPackets;
    };
    const Case cases[] = {
        {"wrong echo, right reply",
         SimDevice::Esc,
         [](SimSettings& s) { s.Fault(SimExchange::EscHeartbeat).kind = SimFaultKind::WrongEcho; },
         {{0xD5}},
         {0x2A},
         {0x26},
         0},
        {"double reply",
         SimDevice::ProgramCard,
         [](SimSettings& s) { s.Fault(SimExchange::CardHeartbeat).kind = SimFaultKind::DoubleReply; },
         {{0xD4}},
         {0xD4},
         {0xD6, 0x41, 0xD6, 0x41},
         0},
        {"wrong reply: the last byte plus one",
         SimDevice::ProgramCard,
         [](SimSettings& s) { s.Fault(SimExchange::CardHeartbeat).kind = SimFaultKind::WrongReply; },
         {{0xD4}},
         {0xD4},
         {0xD6, 0x42},
         0},
        {"short identity",
         SimDevice::Esc,
         [](SimSettings& s) { s.Fault(SimExchange::Identity).kind = SimFaultKind::ShortReply; },
         {{0xD7}},
         {0xD7},
         Bytes(kIdentity.begin(), kIdentity.end() - 1),
         0},
        {"silent on the second heartbeat only",
         SimDevice::Esc,
         [](SimSettings& s) {
             // The last two numbers say how many requests pass before the fault and how many it
             // then strikes: one passes, one gets no reply, and the third is answered again.
             s.Fault(SimExchange::EscHeartbeat) = {SimFaultKind::Silent, {}, 0, 1, 1};
         },
         {{0xD5}, {0xD5}, {0xD5}},
         {0xD5, 0xD5, 0xD5},
         {0x26, 0x26},
         0},
        {"a later fault takes over where the first stops",
         SimDevice::Esc,
         [](SimSettings& s) {
             s.AddFault(SimExchange::EscHeartbeat, {SimFaultKind::Silent, {}, 0, 0, 1});
             // The 1 counts from the exchange's first request, not from the end of the fault
             // before it. So the first heartbeat gets silence, the second 55 66 and the third the
             // usual 26.
             s.AddFault(SimExchange::EscHeartbeat, {SimFaultKind::WrongReply, {0x55, 0x66}, 0, 1, 1});
         },
         {{0xD5}, {0xD5}, {0xD5}},
         {0xD5, 0xD5, 0xD5},
         {0x55, 0x66, 0x26},
         0},
        {"refused packet, accepted at its retry",
         SimDevice::Esc,
         [](SimSettings& s) {
             // With no bytes given, the wrong reply is the right one with its last byte plus one.
             // The first packet gets 01, the second 02, which is the refusal, and its retry 01, so
             // three packets sent make two accepted.
             s.Fault(SimExchange::EscPacket) = {SimFaultKind::WrongReply, {}, 0, 1, 1};
         },
         {escHandshake, packet0, packet1, packet1},
         Concat({escHandshake, packet0, packet1, packet1}),
         {0xD7, 0x61, 0x01, 0x01, 0x02, 0x01},
         2},
        {"pulled out on the update's first step: nothing after it arrives",
         SimDevice::Esc,
         [](SimSettings& s) { s.Fault(SimExchange::EscStep1).kind = SimFaultKind::Unplug; },
         {{0xD5, 0xD6, 0x39}},
         {},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings settings;
        settings.device = c.device;
        c.faults(settings);
        // Read from the settings after the faults are in, so the checks below need no column of
        // their own in the table.
        const bool unplugs = settings.Fault(SimExchange::EscStep1).kind == SimFaultKind::Unplug;
        Host host(settings);
        for (const Bytes& r : c.requests) host.Send(r);
        // An unplug drops the output of the whole feed: 0xD5 was received before it struck, yet
        // neither its echo nor its reply comes back.
        EXPECT_EQ(From(host.all, SimOrigin::Link), c.echoed);
        EXPECT_EQ(From(host.all, SimOrigin::Device), c.replies);
        EXPECT_EQ(host.machine.Record().AcceptedPackets().size(), c.acceptedPackets);
        EXPECT_EQ(host.pulledOut, unplugs);
        EXPECT_EQ(host.machine.Record().unplugs, unplugs ? 1u : 0u);
        if (unplugs) {
            EXPECT_EQ(host.machine.Record().received, Bytes{0xD5}) << "the byte it struck on was not received";
        }
    }
}

TEST(DeviceStateMachine, RepliesAndIdleGapsFallDueOnTheMachinesClock)
{
    // A late heartbeat reply: the echo at once, the reply after the delay.
    SimSettings late;
    // The third value is the delay in milliseconds.
    late.Fault(SimExchange::EscHeartbeat) = {SimFaultKind::LateReply, {}, 250};
    DeviceStateMachine lateDevice(late);
    // Feed does not hold a late reply back. It returns it at once with a due time in the future,
    // and the caller has to wait until then.
    const SimFeedResult heartbeat = lateDevice.Feed({0xD5}, 5s);
    const std::vector<SimOutput> expected = {{5s, 0xD5, SimOrigin::Link}, {5s + 250ms, 0x26, SimOrigin::Device}};
    EXPECT_EQ(heartbeat.out, expected);
    EXPECT_EQ(lateDevice.Record().Answers(SimExchange::EscHeartbeat), 1u) << "a late reply is still the right one";

    // Packets that stay short end when nothing more has come for the idle gap.
    struct Case {
        const char* name;
        std::vector<std::pair<SimTime, Bytes>> feeds;  // after update mode was entered
        SimTime ends;                                  // last feed + gap
        bool complete;
    };
    // Each new byte starts the gap afresh: the truncated line's second part comes at 25 ms, so it
    // ends at 25 + 40 = 65 ms, with five of its eight bytes. The overlong packet announces no data
    // and so should be six bytes; the seventh comes in the same feed and ends it there, and
    // SimTime::max() marks that no deadline is expected.
    const Case cases[] = {
        {"a lone start byte", {{10s, {0x3A}}}, 10s + 40ms, false},
        {"a truncated line, its end 25 ms later",
         {{10s, {0x3A, 0x02, 0x00}}, {10s + 25ms, {0x00, 0x00}}},
         10s + 65ms,
         false},
        {"a packet one byte longer than its record",
         {{10s, {0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xEE}}},
         SimTime::max(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings settings;
        settings.packetIdleGapMs = 40;
        DeviceStateMachine device(settings);
        // This output is dropped on purpose: the reply to 0x31 is 0x01 as well and would pass for
        // a packet's acknowledgement.
        device.Feed({0xD6, 0x39, 0x31}, 9s);
        std::vector<SimOutput> acks;
        for (const auto& [at, bytes] : c.feeds) {
            const std::vector<SimOutput> out = device.Feed(bytes, at).out;
            acks.insert(acks.end(), out.begin(), out.end());
        }
        if (c.ends != SimTime::max()) {
            EXPECT_EQ(device.NextDeadline(), c.ends);
            // One nanosecond early nothing may happen; at the deadline itself the packet ends.
            // Both calls are needed to fix the exact instant.
            EXPECT_TRUE(device.Advance(c.ends - 1ns).empty()) << "not before the gap has passed";
            EXPECT_TRUE(device.Record().packets.empty());
            // Replaces the echoes gathered from the feeds; for a short packet the acknowledgement
            // comes from Advance, for the overlong one from Feed.
            acks = device.Advance(c.ends);
        }
        EXPECT_FALSE(device.NextDeadline());
        ASSERT_EQ(From(acks, SimOrigin::Device), Bytes{0x01});
        // Stops the test here if there is no packet, since the next lines read the first one.
        ASSERT_EQ(device.Record().packets.size(), 1u);
        EXPECT_EQ(device.Record().packets[0].complete, c.complete);
        // The device acknowledges a malformed packet too, so only `complete` in the record tells
        // it from a whole one.
        EXPECT_TRUE(device.Record().packets[0].acknowledged);
    }
}

}  // namespace
