// Schedules that once ended Finished with a packet the device never stored, or failed a run
// the device would have finished, each replayed on the virtual clock.
#include <gtest/gtest.h>

#include "unit/exchange/ExchangeRuns.h"

using namespace exchange_runs;

namespace {

constexpr std::uint32_t kLimit = 2000;  // both devices' packet limit

SimFault Hit(SimFaultKind kind, std::uint32_t arrival, std::uint32_t delayMs = 0)
{
    return {.kind = kind, .delayMs = delayMs, .after = arrival, .times = 1};
}

// The number of the byte to the computer that is the last echo byte of packet `k`, in a
// run whose handshake went through at once.
std::size_t LastEchoByteOf(bool card, const std::vector<Bytes>& packets, std::size_t k)
{
    std::size_t index = 2 * Description(card).handshake.size();
    for (std::size_t i = 0; i < k; ++i) index += packets[i].size() + 1;
    return index + packets[k].size() - 1;
}

struct Plan {
    explicit Plan(bool card)
        : card(card), file(card ? ShortCardFile() : ShortEscFile()), packets(Packets(Description(card).plan(file)))
    {
    }
    bool card;
    std::string file;
    std::vector<Bytes> packets;
};

void ExpectNoFalseFinished(const RunEnd& run, const Plan& plan)
{
    if (run.outcome == UpdateOutcome::Finished) {
        EXPECT_EQ(Stored(run.record), plan.packets) << "Finished, but the device does not hold the file";
    }
    EXPECT_TRUE(OnlyTheFileInOrder(run.record, plan.packets));
}

}  // namespace

// Packet 2's first attempt is answered 2300 ms late and its retry 2400 ms late; the device
// then drops the next arrival (packet 3's first attempt). The first attempt's answer credits
// the retry; the retry's, still owed, must not be read as packet 3's.
TEST(NamedSchedules, GrowingLateRepliesThenADroppedPacket)
{
    const Plan plan(false);
    SimSettings settings = DeviceSettings(false);
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::LateReply, 1, 2300));
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::LateReply, 2, 2400));
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::Silent, 3));
    const RunEnd run = RunUpdateOver(false, plan.file, settings);
    ExpectNoFalseFinished(run, plan);
    // The owed answer is waited for and packet 3 is sent again: the device holds the file.
    EXPECT_EQ(run.outcome, UpdateOutcome::Finished);
}

// The line repeats the last echo byte of a packet whose checksum is the acknowledgement
// byte, and the device refuses that packet: at once, a little later, or much later.
TEST(NamedSchedules, RepeatedLastEchoByteEqualToTheAcknowledgement)
{
    for (const bool card : {false, true}) {
        const Plan plan(card);
        const SimExchange packets = card ? SimExchange::CardRecord : SimExchange::EscPacket;
        for (const std::uint32_t refusalDelay : {0u, 30u, 1000u, 1900u}) {
            SCOPED_TRACE((card ? "card, refusal after " : "ESC, refusal after ") + std::to_string(refusalDelay) + " ms");
            SimSettings settings = DeviceSettings(card);
            settings.AddFault(packets, Hit(SimFaultKind::WrongReply, 1, refusalDelay));
            LineFaults faults;
            faults.repeated[LastEchoByteOf(card, plan.packets, 1)] = 0;
            ASSERT_EQ(plan.packets[1].back(), Description(card).ack);
            const RunEnd run = RunUpdateOver(card, plan.file, settings, faults);
            ExpectNoFalseFinished(run, plan);
            EXPECT_NE(run.outcome, UpdateOutcome::Finished);
        }
    }
}

// A boot loader that leaves update mode after 2080 ms of quiet, and one late reply of
// 2300 ms: the retry survives the watchdog, and so must what follows the late reply.
TEST(NamedSchedules, OneLateReplyAndAWatchdogTheRetrySurvives)
{
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "card" : "ESC");
        const Plan plan(card);
        SimSettings settings = DeviceSettings(card);
        settings.quietResetMs = 2080;
        settings.AddFault(card ? SimExchange::CardRecord : SimExchange::EscPacket,
                          Hit(SimFaultKind::LateReply, 1, 2300));
        const RunEnd run = RunUpdateOver(card, plan.file, settings);
        EXPECT_EQ(run.outcome, UpdateOutcome::Finished) << (run.boxes.empty() ? "" : run.boxes[0]);
        EXPECT_EQ(Stored(run.record), plan.packets);
        EXPECT_EQ(run.record.quietResets, 0u);
    }
}

// A late refusal of the handshake whose byte is the next step's reply: it must not take
// the device through a step it never took.
TEST(NamedSchedules, LateRefusalThatLooksLikeTheNextStepsReply)
{
    const Plan plan(true);
    SimSettings settings = DeviceSettings(true);
    SimFault late = Hit(SimFaultKind::WrongReply, 0, 1050);
    late.reply = {0xD8};  // step 2's reply
    settings.AddFault(SimExchange::CardStep1, late);
    const RunEnd run = RunUpdateOver(true, plan.file, settings);
    ExpectNoFalseFinished(run, plan);
}

// A stop while a packet's acknowledgement is awaited ends the run within a slice of the
// wait, with the stop's own words, even on the packet's last attempt.
TEST(NamedSchedules, AStopEndsTheWaitOfTheLastAttempt)
{
    const Plan plan(false);
    SimSettings settings = DeviceSettings(false);
    settings.AddFault(SimExchange::EscPacket, {.kind = SimFaultKind::Silent, .after = 1, .times = SimFault::kEvery});
    // The stop comes 7 s in: during the fourth attempt's wait for its acknowledgement.
    constexpr std::uint64_t kStopAtMs = 7000;
    const RunEnd run = RunUpdateOver(false, plan.file, settings, {}, [](std::uint64_t nowMs) { return nowMs >= kStopAtMs; });
    EXPECT_EQ(run.outcome, UpdateOutcome::Stopped);
    EXPECT_LE(run.durationMs, kStopAtMs + UpdateExchange::kStopSliceMs);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0], kStoppedMidUpdateText);
}

// The limit no count can see: the device acknowledges packet 1 twice, the second copy
// while it drops packet 2 without a word. The byte stream is a good run's.
TEST(NamedSchedules, KnownLimitADuplicateWhileADroppedPacketIsAwaited)
{
    const Plan plan(false);
    SimSettings settings = DeviceSettings(false);
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::Silent, 1));
    LineFaults faults;
    // Packet 0's acknowledgement, again 5 ms later: packet 1's echo has gone by then.
    faults.repeated[LastEchoByteOf(false, plan.packets, 0) + 1] = 20;
    const RunEnd run = RunUpdateOver(false, plan.file, settings, faults);
    EXPECT_EQ(run.outcome, UpdateOutcome::Finished);
    EXPECT_NE(Stored(run.record), plan.packets) << "if a rule now tells this apart, the README's limit must change";
}
