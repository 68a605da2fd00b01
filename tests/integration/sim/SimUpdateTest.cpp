// The device side of both update protocols: handshakes, packet framing,
// acknowledgements, refusals and what the device records.
#include "SimTestSupport.h"

namespace {

// An ESC line packet for an Intel HEX data record: 3A, count, address, type 00, data, checksum.
Bytes DataRecord(std::uint16_t address, const Bytes& data)
{
    // The second byte carries only the number of data bytes, so the whole packet comes to six
    // bytes more than `data`: 16 data bytes make 22. The address goes high byte first.
    Bytes p = {0x3A, static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
               static_cast<std::uint8_t>(address & 0xFF), 0x00};
    p.insert(p.end(), data.begin(), data.end());
    std::uint8_t sum = 0;
    // The sum starts at index 1 because the checksum leaves out the leading 3A. For address 0x0003
    // with data 04 05 it adds 02 + 00 + 03 + 00 + 04 + 05 = 0x0E, and the negated low byte gives
    // F2.
    for (std::size_t i = 1; i < p.size(); ++i) {
        sum = static_cast<std::uint8_t>(sum + p[i]);
    }
    p.push_back(static_cast<std::uint8_t>(-sum));
    return p;
}

// Same layout as DataRecord with no data and type 01: the bytes after 3A add up to 01, so the
// checksum is FF.
const Bytes kEndRecord = {0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF};

// Takes the ESC through its three handshake steps.
void EscHandshake(SimLine& line)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks still run and fail in turn.
    ASSERT_EQ(line.Ask({0xD6}, 1, 100), Bytes{0xD7});
    ASSERT_EQ(line.Ask({0x39}, 1, 100), Bytes{0x61});
    ASSERT_EQ(line.Ask({0x31}, 1, 1000), Bytes{0x01});
}

// The order matters: D7 is answered with D8 only after D6. On its own the card takes D7 as the
// identity query and sends seven bytes.
void CardHandshake(SimLine& line)
{
    ASSERT_EQ(line.Ask({0xD6}, 1, 1000), Bytes{0xD7});
    ASSERT_EQ(line.Ask({0xD7}, 1, 1000), Bytes{0xD8});
}

// Writes a packet without a purge, as the update procedures do, and reads echo and acknowledgement.
std::optional<Bytes> SendPacket(SimLine& line, const Bytes& packet, std::uint32_t ackTimeoutMs = 2000)
{
    // With no purge, a leftover byte from the previous packet stays in the line and shows up as an
    // echo mismatch inside Send. An empty result means either that the echo failed or that no
    // acknowledgement came in time.
    if (!line.Send(packet, false)) {
        return std::nullopt;
    }
    return line.Reply(1, ackTimeoutMs);
}

TEST(SimEscUpdate, HandshakeThenEveryPacketIsFramedRecordedAndAcknowledged)
{
    SimSettings s;
    // The fourth byte is 05 here, while the default identity has 04, so the query at the end of
    // the test can tell that the update changed it.
    s.identityAfterUpdate = std::array<std::uint8_t, 7>{0x0B, 0x40, 0x81, 0x05, 0, 0, 0};
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    EscHandshake(line);

    Bytes sixteen(16);
    for (std::size_t i = 0; i < sixteen.size(); ++i) {
        sixteen[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    // `complete` is the framing verdict expected from the simulator: true only when the packet's
    // length matches the count in its second byte. Short and overlong packets are both false, yet
    // they are acknowledged and recorded whole like the others.
    struct Sent {
        Bytes packet;
        bool complete;
    };
    const Sent sent[] = {
        {DataRecord(0x0000, sixteen), true},                  // a full record: 6 + 16 bytes
        {DataRecord(0x0010, {0x3A, 0xD5}), true},             // record bytes that look like commands
        {kEndRecord, true},                                   // end-of-file record
        {{0x3A}, false},                                      // a line that is only ":"
        {{0x3A, 0x02, 0x00, 0x10}, false},                    // a truncated record, ended by the idle gap
        {{0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xAA}, false},  // a byte more than its record
    };
    for (const Sent& p : sent) {
        EXPECT_EQ(SendPacket(line, p.packet), Bytes{0x01});
        EXPECT_TRUE(line.Quiet(10)) << "one acknowledgement per packet";
    }

    const SimRecord r = line.sim.Record();
    // Fatal on a wrong count, because the loop below indexes r.packets by the positions in `sent`.
    ASSERT_EQ(r.packets.size(), std::size(sent));
    Bytes flashed;
    for (std::size_t i = 0; i < std::size(sent); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.packets[i].bytes, sent[i].packet);
        EXPECT_EQ(r.packets[i].complete, sent[i].complete);
        EXPECT_TRUE(r.packets[i].acknowledged);
        flashed.insert(flashed.end(), sent[i].packet.begin(), sent[i].packet.end());
    }
    // The flashed image is the acknowledged packets laid end to end, incomplete ones included: 22
    // + 8 + 6 + 1 + 4 + 7 = 48 bytes.
    EXPECT_EQ(r.FlashedBytes(), flashed);
    EXPECT_EQ(r.AcceptedPackets().size(), std::size(sent));
    EXPECT_EQ(r.Answers(SimExchange::EscStep3), 1u);
    EXPECT_EQ(r.Answers(SimExchange::EscPacket), std::size(sent));

    // Afterwards the ESC answers its heartbeat again and reports its new firmware.
    EXPECT_EQ(line.Ask({0xD5}, 1), Bytes{0x26});
    EXPECT_EQ(line.Ask({0xD7}, 7), (Bytes{0x0B, 0x40, 0x81, 0x05, 0, 0, 0}));
    // The same lone 3A was acknowledged as a packet during the update, so silence here shows that
    // the ESC has left that mode.
    EXPECT_EQ(line.Ask({0x3A}, 1, 100), std::nullopt) << "no packets outside update mode";
}

TEST(SimEscUpdate, ARecordSplitOverTwoWritesIsOnePacket)
{
    SimSettings s;
    s.packetIdleGapMs = 5000;  // the pause between the writes must not end the packet
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    EscHandshake(line);
    // These three bytes already hold the count 00, so the simulator can know that three more are
    // due. The iterator pair builds a Bytes from that range.
    ASSERT_TRUE(line.Send({kEndRecord.begin(), kEndRecord.begin() + 3}, false));
    // Six is the three handshake bytes plus the three just sent. Waiting for them makes sure the
    // device has taken in the half record before the silence is measured; otherwise the quiet
    // check could pass too early.
    ASSERT_TRUE(line.sim.WaitUntil([](const SimRecord& r) { return r.received.size() == 6; }, 2000));
    EXPECT_TRUE(line.Quiet(50)) << "no acknowledgement for half a record";
    // Send compares the echo with this second half only, and the single acknowledgement belongs to
    // the whole record.
    EXPECT_EQ(SendPacket(line, {kEndRecord.begin() + 3, kEndRecord.end()}), Bytes{0x01});
    const SimRecord r = line.sim.Record();
    ASSERT_EQ(r.packets.size(), 1u);
    EXPECT_EQ(r.packets[0].bytes, kEndRecord);
    EXPECT_TRUE(r.packets[0].complete);
}

TEST(SimEscUpdate, HandshakeStepsOutOfOrderAreIgnored)
{
    SimLine line;
    ASSERT_TRUE(line.Connect());
    // The ESC goes to step 1 on D6, back to the start on the early 31, and so ignores 39 as well.
    // Only the later run D6, D6, 39, 31 finishes, which is why one step 3 answer is counted at the
    // end.
    ASSERT_EQ(line.Ask({0xD6}, 1), Bytes{0xD7});
    EXPECT_EQ(line.Ask({0x31}, 1, 100), std::nullopt);  // step 3 before step 2
    EXPECT_EQ(line.Ask({0x39}, 1, 100), std::nullopt);  // the wrong byte sent the ESC back to the start
    ASSERT_EQ(line.Ask({0xD6}, 1), Bytes{0xD7});        // a repeated step 1 is answered
    ASSERT_EQ(line.Ask({0xD6}, 1), Bytes{0xD7});
    EXPECT_EQ(line.Ask({0x39}, 1), Bytes{0x61});
    EXPECT_EQ(line.Ask({0x31}, 1), Bytes{0x01});
    EXPECT_EQ(line.sim.Record().Answers(SimExchange::EscStep3), 1u);
}

TEST(SimEscUpdate, RefusedAcknowledgementsForTheFirstAttemptsOfOnePacket)
{
    // The fault counts attempts, not distinct packets: attempt 0 passes, attempts 1 and 2 are
    // refused, and attempts 3 and 4 pass again.
    SimSettings s;
    // Packet 1's first two attempts get a wrong byte (0x02), its third is accepted.
    s.Fault(SimExchange::EscPacket) = {.kind = SimFaultKind::WrongReply, .after = 1, .times = 2};
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    EscHandshake(line);
    const Bytes p0 = DataRecord(0x0000, {1, 2, 3});
    const Bytes p1 = DataRecord(0x0003, {4, 5});
    const Bytes p2 = kEndRecord;
    EXPECT_EQ(SendPacket(line, p0), Bytes{0x01});
    EXPECT_EQ(SendPacket(line, p1), Bytes{0x02});
    EXPECT_EQ(SendPacket(line, p1), Bytes{0x02});
    EXPECT_EQ(SendPacket(line, p1), Bytes{0x01});
    EXPECT_EQ(SendPacket(line, p2), Bytes{0x01});

    const SimRecord r = line.sim.Record();
    // Refused attempts are recorded too, so three packets leave five entries: p0, p1 three times,
    // and p2.
    ASSERT_EQ(r.packets.size(), 5u);
    const bool acked[] = {true, false, false, true, true};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.packets[i].acknowledged, acked[i]) << i;
    }
    // Accepted packets leave out the refused attempts, so the resent p1 appears once and the image
    // has no duplicate.
    EXPECT_EQ(r.AcceptedPackets(), (std::vector<Bytes>{p0, p1, p2}));
    EXPECT_EQ(r.Requests(SimExchange::EscPacket), 5u);
}

TEST(SimEscUpdate, UnplugAfterTwoPackets)
{
    SimSettings s;
    // Two packets pass and the third one triggers the unplug.
    s.Fault(SimExchange::EscPacket) = {.kind = SimFaultKind::Unplug, .after = 2};
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    EscHandshake(line);
    EXPECT_EQ(SendPacket(line, DataRecord(0, {1})), Bytes{0x01});
    EXPECT_EQ(SendPacket(line, DataRecord(1, {2})), Bytes{0x01});
    EXPECT_EQ(SendPacket(line, DataRecord(2, {3})), std::nullopt);
    // The failed read above can return before the simulator has noted the unplug, so the test
    // waits for the count instead of reading it once.
    EXPECT_TRUE(line.sim.WaitUntil([](const SimRecord& r) { return r.unplugs == 1; }, 2000));
    const SimRecord r = line.sim.Record();
    EXPECT_EQ(r.packets.size(), 2u);
    // Three handshake bytes and two packets of seven bytes (six plus one data byte). The packet
    // that hit the unplug adds nothing to the received bytes or to the packets.
    EXPECT_EQ(r.received.size(), 3u + 7u + 7u);
    EXPECT_FALSE(line.port.Purge());
}

TEST(SimCardUpdate, HandshakeThenRecordsAreRecordedAndAcknowledged)
{
    SimSettings s;
    s.device = SimDevice::ProgramCard;
    s.identityAfterUpdate = std::array<std::uint8_t, 7>{0, 0, 0, 0, 0x85, 0, 0};
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    CardHandshake(line);
    ASSERT_EQ(line.Ask({0xD7}, 1), Bytes{0xD8}) << "a repeated step 2 is answered again";

    // A card record is two leading bytes, the second being the data count, and then the data. 2 +
    // 253 = 255 is the largest length that fits the 8-bit count passed to the port.
    Bytes big = {0x00, 0xFD};  // the largest record that fits one transfer: 253 data bytes
    for (int i = 0; i < 253; ++i) {
        big.push_back(static_cast<std::uint8_t>(i));
    }
    struct Sent {
        Bytes packet;
        bool complete;
    };
    const Sent sent[] = {
        {{0x00, 0x03, 0xAA, 0xBB, 0xCC}, true},
        {{0x00, 0x01, 0xDD}, true},
        {{0x00, 0x02, 0xD4, 0xD7}, true},  // data bytes that look like commands
        {{0x00, 0x00}, true},
        {big, true},
        {{0x00, 0x05, 0x01}, false},  // a record that stays short: ended by the idle gap
    };
    Bytes image;
    for (const Sent& p : sent) {
        // The card acknowledges with 11 where the ESC uses 01. The short last record gets its
        // acknowledgement only once the idle gap has ended it.
        EXPECT_EQ(SendPacket(line, p.packet), Bytes{0x11});
        EXPECT_TRUE(line.Quiet(10));
        image.insert(image.end(), p.packet.begin(), p.packet.end());
    }
    const SimRecord r = line.sim.Record();
    ASSERT_EQ(r.packets.size(), std::size(sent));
    for (std::size_t i = 0; i < std::size(sent); ++i) {
        EXPECT_EQ(r.packets[i].bytes, sent[i].packet) << i;
        EXPECT_EQ(r.packets[i].complete, sent[i].complete) << i;
    }
    EXPECT_EQ(r.FlashedBytes(), image);
    // Two, because the handshake sent step 2 once and the test repeated it.
    EXPECT_EQ(r.Answers(SimExchange::CardStep2), 2u);

    // No command ends the update: the card answers its heartbeat again, and D7 is back to being
    // the identity query instead of step 2.
    EXPECT_EQ(line.Ask({0xD4}, 2), (Bytes{0xD6, 0x41}));
    EXPECT_EQ(line.Ask({0xD7}, 7), (Bytes{0, 0, 0, 0, 0x85, 0, 0}));
}

TEST(SimCardUpdate, RefusedAcknowledgements)
{
    // An empty `reply` stands for no acknowledgement within the time limit, which is what
    // SendPacket returns for the silent fault.
    struct Case {
        const char* name;
        SimFault fault;
        std::optional<Bytes> reply;
    };
    const Case cases[] = {
        {"wrong byte 0x01", {.kind = SimFaultKind::WrongReply, .reply = {0x01}}, Bytes{0x01}},
        {"silent", {.kind = SimFaultKind::Silent}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings s;
        s.device = SimDevice::ProgramCard;
        // Neither case sets a count, and the fault has to hold for all four attempts below.
        s.Fault(SimExchange::CardRecord) = c.fault;
        SimLine line(s);
        ASSERT_TRUE(line.Connect());
        CardHandshake(line);
        for (int attempt = 0; attempt < 4; ++attempt) {
            EXPECT_EQ(SendPacket(line, {0x00, 0x01, 0xDD}, 100), c.reply);
        }
        const SimRecord r = line.sim.Record();
        // Four recorded packets show that the records did reach the device, so the silent case is
        // a missing acknowledgement and not a failed write.
        EXPECT_EQ(r.packets.size(), 4u);
        EXPECT_TRUE(r.AcceptedPackets().empty());
        EXPECT_TRUE(r.FlashedBytes().empty());
    }
}

TEST(SimCardUpdate, StepTwoWithoutStepOneIsTheIdentityQuery)
{
    SimSettings s;
    s.device = SimDevice::ProgramCard;
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    EXPECT_EQ(line.Ask({0xD7}, 7), (Bytes{0x0B, 0x40, 0x81, 0x04, 0x00, 0x03, 0x00}));
    // These bytes are a complete record that the card would acknowledge with 11 after a handshake.
    // The D7 above must not have counted as a step of one.
    EXPECT_EQ(line.Ask({0x00, 0x01, 0xDD}, 1, 100), std::nullopt) << "no records outside update mode";
    EXPECT_TRUE(line.sim.Record().packets.empty());
}

}  // namespace
