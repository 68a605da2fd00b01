// The simulated link and devices, as the computer's side sees them on the line.
#include <chrono>
#include <cstdio>

#include "SimTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

// The identity the simulator gives when a test sets none. The ESC, the fix-only ESC and the card
// all answer 0xD7 with these seven bytes, so a changed default must be matched here.
const Bytes kIdentity = {0x0B, 0x40, 0x81, 0x04, 0x00, 0x03, 0x00};

struct RequestCase {
    const char* name;
    SimDevice device;
    std::uint8_t request;
    Bytes reply;  // empty: no reply at all
};

// Each row builds its own simulator, so no handshake step carries over from the row before. That
// matters for 0xD7 on the card, which is the identity query here but step 2 once 0xD6 has been
// sent.
TEST(SimProtocol, EveryDeviceAnswersItsOwnRequestsAndNothingElse)
{
    const RequestCase cases[] = {
        {"esc heartbeat", SimDevice::Esc, 0xD5, {0x26}},
        {"esc fix-mode heartbeat", SimDevice::Esc, 0xD6, {0xD7}},
        {"esc identity", SimDevice::Esc, 0xD7, kIdentity},
        {"esc ignores card heartbeat", SimDevice::Esc, 0xD4, {}},
        {"esc step 2 needs step 1", SimDevice::Esc, 0x39, {}},
        {"esc step 3 needs step 2", SimDevice::Esc, 0x31, {}},
        {"esc packet needs update mode", SimDevice::Esc, 0x3A, {}},
        {"fix-only esc: no heartbeat", SimDevice::EscFixOnly, 0xD5, {}},
        {"fix-only esc: fix-mode heartbeat", SimDevice::EscFixOnly, 0xD6, {0xD7}},
        {"fix-only esc: identity", SimDevice::EscFixOnly, 0xD7, kIdentity},
        {"card heartbeat", SimDevice::ProgramCard, 0xD4, {0xD6, 0x41}},
        {"card identity", SimDevice::ProgramCard, 0xD7, kIdentity},
        {"card step 1", SimDevice::ProgramCard, 0xD6, {0xD7}},
        {"card ignores esc heartbeat", SimDevice::ProgramCard, 0xD5, {}},
        {"link alone: heartbeat", SimDevice::None, 0xD5, {}},
        {"link alone: identity", SimDevice::None, 0xD7, {}},
        {"link alone: card heartbeat", SimDevice::None, 0xD4, {}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings s;
        s.device = c.device;
        SimLine line(s);
        ASSERT_TRUE(line.Connect());
        ASSERT_TRUE(line.Send({c.request})) << "the link echoes whatever the device";
        if (!c.reply.empty()) {
            EXPECT_EQ(line.Reply(c.reply.size()), c.reply);
        }
        // Reply() reads just the expected number of bytes, so a longer answer would show up only
        // here. After the card's heartbeat, for example, a third byte within 60 ms would fail the
        // test.
        EXPECT_TRUE(line.Quiet());
        EXPECT_EQ(line.sim.Record().received, Bytes{c.request});
    }
}

TEST(SimProtocol, WithoutEchoOnlyTheReplyComesBack)
{
    SimSettings s;
    s.echo = false;
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    // Send() can't be used here, since it waits for an echo and fails without one. Purge and write
    // are done by hand instead.
    ASSERT_TRUE(line.port.Purge());
    const std::uint8_t heartbeat = 0xD5;
    ASSERT_TRUE(line.port.Write(1, &heartbeat));
    EXPECT_EQ(line.Reply(1), Bytes{0x26});
    EXPECT_TRUE(line.Quiet());
}

TEST(SimProtocol, CountsRequestsAndRightAnswers)
{
    SimLine line;
    ASSERT_TRUE(line.Connect());
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(line.Ask({0xD5}, 1), Bytes{0x26});
    }
    ASSERT_EQ(line.Ask({0xD7}, 7), kIdentity);
    const SimRecord r = line.sim.Record();
    EXPECT_EQ(r.Requests(SimExchange::EscHeartbeat), 3u);
    EXPECT_EQ(r.Answers(SimExchange::EscHeartbeat), 3u);
    EXPECT_EQ(r.Requests(SimExchange::Identity), 1u);
    EXPECT_EQ(r.Answers(SimExchange::Identity), 1u);
    EXPECT_EQ(r.Requests(SimExchange::EscStep1), 0u);
    EXPECT_EQ(r.received, (Bytes{0xD5, 0xD5, 0xD5, 0xD7}));

    line.sim.ClearRecord();
    EXPECT_TRUE(line.sim.Record().received.empty());
    // The three heartbeats before the clear no longer count, so waiting for even one must time
    // out.
    EXPECT_FALSE(line.sim.WaitForRequests(SimExchange::EscHeartbeat, 1, 20));
}

// `exchange` names where the fault is set and `request` is what gets sent. They agree in all rows
// but the last, which shows that a fault leaves other exchanges alone.
struct FaultCase {
    const char* name;
    SimDevice device;
    SimExchange exchange;
    SimFault fault;
    std::uint8_t request;
    Bytes reply;  // what comes back after the echo, exactly
};

TEST(SimFaults, EachFaultChangesOnlyWhatGoesBack)
{
    const FaultCase cases[] = {
        {"wrong heartbeat, default",
         SimDevice::Esc,
         SimExchange::EscHeartbeat,
         {.kind = SimFaultKind::WrongReply},
         0xD5,
         {0x27}},
        {"wrong heartbeat, given bytes",
         SimDevice::Esc,
         SimExchange::EscHeartbeat,
         {.kind = SimFaultKind::WrongReply, .reply = {0x27, 0x28}},
         0xD5,
         {0x27, 0x28}},
        {"wrong card heartbeat, default",
         SimDevice::ProgramCard,
         SimExchange::CardHeartbeat,
         {.kind = SimFaultKind::WrongReply},
         0xD4,
         {0xD6, 0x42}},
        {"short card heartbeat",
         SimDevice::ProgramCard,
         SimExchange::CardHeartbeat,
         {.kind = SimFaultKind::ShortReply},
         0xD4,
         {0xD6}},
        {"short identity",
         SimDevice::Esc,
         SimExchange::Identity,
         {.kind = SimFaultKind::ShortReply},
         0xD7,
         Bytes(kIdentity.begin(), kIdentity.end() - 1)},
        {"short one-byte reply is none",
         SimDevice::Esc,
         SimExchange::EscHeartbeat,
         {.kind = SimFaultKind::ShortReply},
         0xD5,
         {}},
        {"silent heartbeat", SimDevice::Esc, SimExchange::EscHeartbeat, {.kind = SimFaultKind::Silent}, 0xD5, {}},
        {"silent fix-mode heartbeat", SimDevice::Esc, SimExchange::EscStep1, {.kind = SimFaultKind::Silent}, 0xD6, {}},
        {"silent card identity",
         SimDevice::ProgramCard,
         SimExchange::Identity,
         {.kind = SimFaultKind::Silent},
         0xD7,
         {}},
        {"fault of another exchange",
         SimDevice::Esc,
         SimExchange::Identity,
         {.kind = SimFaultKind::Silent},
         0xD5,
         {0x26}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings s;
        s.device = c.device;
        s.Fault(c.exchange) = c.fault;
        SimLine line(s);
        ASSERT_TRUE(line.Connect());
        ASSERT_TRUE(line.Send({c.request}));
        if (!c.reply.empty()) {
            EXPECT_EQ(line.Reply(c.reply.size()), c.reply);
        }
        EXPECT_TRUE(line.Quiet());
    }
}

TEST(SimFaults, AfterAndTimesChooseTheOccurrencesHit)
{
    SimSettings s;
    s.Fault(SimExchange::EscStep1) = {.kind = SimFaultKind::Silent, .after = 1, .times = 2};
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    EXPECT_EQ(line.Ask({0xD6}, 1), Bytes{0xD7});        // spared
    EXPECT_EQ(line.Ask({0xD6}, 1, 100), std::nullopt);  // hit
    EXPECT_EQ(line.Ask({0xD6}, 1, 100), std::nullopt);  // hit
    EXPECT_EQ(line.Ask({0xD6}, 1), Bytes{0xD7});        // behaves again
    const SimRecord r = line.sim.Record();
    EXPECT_EQ(r.Requests(SimExchange::EscStep1), 4u);
    EXPECT_EQ(r.Answers(SimExchange::EscStep1), 2u);

    // Setting the same fault again keeps its count; a different fault starts anew.
    line.sim.UpdateSettings([](SimSettings& st) { st.Fault(SimExchange::EscStep1).after = 1; });
    EXPECT_EQ(line.Ask({0xD6}, 1), Bytes{0xD7});
    line.sim.UpdateSettings(
        [](SimSettings& st) { st.Fault(SimExchange::EscStep1) = {.kind = SimFaultKind::WrongReply, .times = 1}; });
    EXPECT_EQ(line.Ask({0xD6}, 1), Bytes{0xD8});
    EXPECT_EQ(line.Ask({0xD6}, 1), Bytes{0xD7});
}

TEST(SimFaults, LateReplyComesAfterItsDelay)
{
    SimSettings s;
    s.Fault(SimExchange::EscHeartbeat) = {.kind = SimFaultKind::LateReply, .delayMs = 150};
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    // The clock starts before the request is written, so the measured time can't come out shorter
    // than the delay, however slow the machine.
    const auto start = Clock::now();
    ASSERT_TRUE(line.Send({0xD5}));
    EXPECT_EQ(line.Reply(1, 20), std::nullopt);
    EXPECT_EQ(line.Reply(1, 5000), Bytes{0x26});
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(line.sim.Record().Answers(SimExchange::EscHeartbeat), 1u);
}

TEST(SimFaults, LateReplyLetsLaterEchoesPass)
{
    // The link echoes at once even while the device's late reply is still due.
    SimSettings s;
    s.device = SimDevice::ProgramCard;
    s.Fault(SimExchange::Identity) = {.kind = SimFaultKind::LateReply, .delayMs = 300};
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    ASSERT_TRUE(line.Send({0xD7}));
    // No purge, so that nothing already on its way from the first request is thrown away.
    ASSERT_TRUE(line.Send({0xD4}, false));
    // The heartbeat's answer overtakes the identity, which is due only 300 ms after its request.
    // Replies go out when they are due, not in the order of the requests.
    EXPECT_EQ(line.Reply(2), (Bytes{0xD6, 0x41}));
    EXPECT_EQ(line.Reply(7, 5000), kIdentity);
}

TEST(SimFaults, UnplugAtARequestClosesTheLineBeforeItsEcho)
{
    SimSettings s;
    s.device = SimDevice::ProgramCard;
    s.Fault(SimExchange::CardStep2) = {.kind = SimFaultKind::Unplug};
    SimLine line(s);
    ASSERT_TRUE(line.Connect());
    // Step 1 has to come first. Without it 0xD7 would be the identity query, and the fault on
    // CardStep2 would not be met.
    ASSERT_EQ(line.Ask({0xD6}, 1), Bytes{0xD7});
    EXPECT_FALSE(line.Send({0xD7}));
    EXPECT_FALSE(line.sim.IsPlugged());
    const SimRecord r = line.sim.Record();
    EXPECT_EQ(r.unplugs, 1u);
    // The request that pulls the plug is neither echoed nor recorded, so just step 1 is left.
    EXPECT_EQ(r.received, Bytes{0xD6});
    EXPECT_FALSE(line.port.Purge());
}

TEST(SimLifecycle, StablePathFollowsTheAdapterAcrossReplug)
{
    SimLine line;
    // Start and open are done apart, because Connect() opens the simulator's Path() and this test
    // needs the stable one.
    ASSERT_TRUE(line.sim.Start());
    const std::string stable = line.sim.StablePath();
    ASSERT_FALSE(stable.empty());
    ASSERT_TRUE(line.port.Open(stable));
    ASSERT_EQ(line.Ask({0xD5}, 1), Bytes{0x26});

    line.sim.Unplug();
    EXPECT_FALSE(line.sim.IsPlugged());
    EXPECT_FALSE(line.port.Purge());
    line.port.Close();
    EXPECT_FALSE(line.port.Open(stable));

    ASSERT_TRUE(line.sim.Replug());
    EXPECT_TRUE(line.sim.IsPlugged());
    EXPECT_EQ(line.sim.StablePath(), stable);
    ASSERT_TRUE(line.port.Open(stable));
    EXPECT_EQ(line.Ask({0xD5}, 1), Bytes{0x26});
    EXPECT_EQ(line.sim.Record().unplugs, 1u);

    line.port.Close();
    line.sim.Stop();
    line.sim.Stop();
    EXPECT_FALSE(line.port.Open(stable));
}

TEST(SimLifecycle, KeepsTheLineUpBetweenOpens)
{
    SimLine line;
    ASSERT_TRUE(line.Connect());
    for (int i = 0; i < 3; ++i) {
        // Closing the last handle looks like a hang-up to the other end of a pseudo-terminal. The
        // simulator must outlast it and serve the next open.
        line.port.Close();
        ASSERT_TRUE(line.port.Open(line.sim.Path()));
        EXPECT_EQ(line.Ask({0xD5}, 1), Bytes{0x26});
    }
}

TEST(SimPacing, BytesComeBackAtTheLinesRate)
{
    // The size goes to the port as one byte, so a single Send() can carry at most 255.
    constexpr int kBytes = 250;
    for (const bool pace : {false, true}) {
        SimSettings s;
        s.device = SimDevice::None;
        s.pace = pace;
        SimLine line(s);
        ASSERT_TRUE(line.Connect());
        const Bytes data(kBytes, 0x55);
        const auto start = Clock::now();
        ASSERT_TRUE(line.Send(data));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Each byte takes ten bits on the line, with its start and stop bit: 250 * 10 / 19200 s is
        // about 130.2 ms.
        const double lineMs = kBytes * 10.0 * 1000.0 / 19200.0;
        std::printf("[ measured ] %d-byte echo, pacing %s: %.2f ms (19200-baud line: %.2f ms, %+.2f%%)\n", kBytes,
                    pace ? "on" : "off", ms, lineMs, (ms - lineMs) * 100.0 / lineMs);
        if (pace) {
            EXPECT_GE(ms, lineMs * 0.99);  // never faster than the line; slower only when the machine is busy
        }
    }
}

}  // namespace
