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
        EXPECT_TRUE(Stored(run.record) == plan.packets)
            << "Finished, but the device does not hold the file: it acknowledged " << Stored(run.record).size()
            << " packets for the file's " << plan.packets.size();
    }
    EXPECT_TRUE(OnlyTheFileInOrder(run.record, plan.packets)) << "a packet that is not the file's reached the device";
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
            SCOPED_TRACE((card ? "card, refusal after " : "ESC, refusal after ") + std::to_string(refusalDelay) +
                         " ms");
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
    const RunEnd run =
        RunUpdateOver(false, plan.file, settings, {}, [](std::uint64_t nowMs) { return nowMs >= kStopAtMs; });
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
    EXPECT_NE(Stored(run.record), plan.packets)
        << "if a rule now tells this apart, the limit in docs/UPDATE-GUARANTEES.md must change";
}

// ---- A wider device: faults on the way to it, its own processing time, its loader ----

namespace {

const SimLoader kLoaders[] = {SimLoader::Lenient, SimLoader::Checking, SimLoader::Storing};

const char* LoaderName(SimLoader loader)
{
    switch (loader) {
    case SimLoader::Lenient: return "lenient loader";
    case SimLoader::Checking: return "checking loader";
    case SimLoader::Storing: return "storing loader";
    }
    return "?";
}

SimExchange PacketsOf(bool card)
{
    return card ? SimExchange::CardRecord : SimExchange::EscPacket;
}

// Finished only when the device holds exactly the file's packets, in order, and nothing but
// the update reached it. (With a fault on the way to the device, what it received is not
// what was sent: a failure may leave anything.)
void ExpectOnlyAnHonestFinished(const RunEnd& run, const Plan& plan)
{
    if (run.outcome != UpdateOutcome::Finished) return;
    EXPECT_TRUE(Stored(run.record) == plan.packets)
        << "Finished, but the device does not hold the file: it acknowledged " << Stored(run.record).size()
        << " packets for the file's " << plan.packets.size();
    EXPECT_TRUE(run.record.stray.empty())
        << "Finished, with " << run.record.stray.size() << " bytes outside an exchange";
}

}  // namespace

// A byte of packet 1 changed on the wire: the device received the changed byte (the echo
// shows it). A loader that acknowledges it holds a line that is not the file's, whatever is
// sent after it; one that checks the line refuses it, and sending it again is sound.
TEST(NamedSchedules, AChangedByteTheDeviceHeardChanged)
{
    for (const bool card : {false, true}) {
        const Plan plan(card);
        // A data byte, and for the ESC an address byte too (it would put the line elsewhere).
        const std::vector<std::uint32_t> places =
            card ? std::vector<std::uint32_t>{3} : std::vector<std::uint32_t>{3, 6};
        for (const SimLoader loader : kLoaders) {
            for (const std::uint32_t at : places) {
                SCOPED_TRACE(std::string(card ? "card, " : "ESC, ") + LoaderName(loader) + ", byte " +
                             std::to_string(at));
                SimSettings settings = DeviceSettings(card);
                settings.loader = loader;
                SimFault changed = Hit(SimFaultKind::ChangedByte, 1);
                changed.byteIndex = at;
                settings.AddFault(PacketsOf(card), changed);
                const RunEnd run = RunUpdateOver(card, plan.file, settings);
                ExpectOnlyAnHonestFinished(run, plan);
                // The ESC's checking loader refuses the changed line: the retry absorbs it.
                if (loader == SimLoader::Checking && !card) {
                    EXPECT_EQ(run.outcome, UpdateOutcome::Finished);
                }
            }
        }
    }
}

// The device missed a byte of packet 1 while the echo was right: it holds a short packet,
// and the retry's first byte would complete it. A loader that waits for the rest (storing)
// must not end up holding that packet at Finished; a checking one refuses the short line
// after its idle gap, and the retry is sound.
TEST(NamedSchedules, AByteTheDeviceMissedWhileTheEchoWasRight)
{
    for (const bool card : {false, true}) {
        const Plan plan(card);
        for (const SimLoader loader : {SimLoader::Checking, SimLoader::Storing}) {
            SCOPED_TRACE(std::string(card ? "card, " : "ESC, ") + LoaderName(loader));
            SimSettings settings = DeviceSettings(card);
            settings.loader = loader;
            SimFault missed = Hit(SimFaultKind::MissedByte, 1);
            missed.byteIndex = 4;
            settings.AddFault(PacketsOf(card), missed);
            const RunEnd run = RunUpdateOver(card, plan.file, settings);
            ExpectOnlyAnHonestFinished(run, plan);
            if (loader == SimLoader::Checking) {
                EXPECT_EQ(run.outcome, UpdateOutcome::Finished);
            }
        }
    }
}

// A handshake's last step the device never took (the byte missed, its state unchanged),
// and a noise byte equal to that step's reply inside its reply wait: the device is not in
// update mode. At most one packet may reach it before the run gives up, and the run fails.
TEST(NamedSchedules, AStepNotTakenAndNoiseThatLooksLikeItsReply)
{
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "card" : "ESC");
        const Plan plan(card);
        SimSettings settings = DeviceSettings(card);
        settings.AddFault(card ? SimExchange::CardStep2 : SimExchange::EscStep3, Hit(SimFaultKind::MissedByte, 0));
        LineFaults faults;
        faults.strays.push_back({50, Description(card).handshake.back().reply});
        const RunEnd run = RunUpdateOver(card, plan.file, settings, faults);
        EXPECT_NE(run.outcome, UpdateOutcome::Finished);
        EXPECT_LE(run.record.stray.size(), plan.packets[0].size())
            << "bytes of the file reached a device that is not in update mode";
    }
}

// An ESC file of `lines` 16-byte data records and the end-of-file record.
std::string LongEscFile(int lines)
{
    std::string text;
    for (int n = 0; n < lines; ++n) {
        Bytes data(16);
        for (int i = 0; i < 16; ++i) data[i] = static_cast<std::uint8_t>(n * 7 + i);
        text += HexRecord(static_cast<std::uint16_t>(16 * n), data) + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

// A device that takes 30 ms to answer (longer than a packet's echo) acknowledges packet 0
// twice, 15 ms apart: the copy puts the exchange one acknowledgement ahead. The next
// checkpoint's quiet spell hears the acknowledgement that is still to come, so a packet the
// device drops after it cannot hide behind the slip.
TEST(NamedSchedules, ADuplicateFromASlowDeviceAndADropLater)
{
    const std::string file = LongEscFile(300);
    const std::vector<Bytes> packets = Packets(Description(false).plan(file));
    SimSettings settings = DeviceSettings(false);
    settings.answerDelayMs = 30;
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::Silent, 270));
    LineFaults faults;
    faults.repeated[LastEchoByteOf(false, packets, 0) + 1] = 15;
    const RunEnd run = RunUpdateOver(false, file, settings, faults);
    EXPECT_NE(run.outcome, UpdateOutcome::Finished);
    if (run.outcome == UpdateOutcome::Finished) {
        EXPECT_EQ(Stored(run.record).size(), packets.size());
    }
}

// The same two faults closer together than a checkpoint's interval are the stated limit: the
// byte stream is a good run's of a device that answers sooner.
TEST(NamedSchedules, KnownLimitADuplicateAndADropBetweenTwoCheckpoints)
{
    const Plan plan(false);
    SimSettings settings = DeviceSettings(false);
    settings.answerDelayMs = 30;
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::Silent, 3));
    LineFaults faults;
    faults.repeated[LastEchoByteOf(false, plan.packets, 0) + 1] = 15;
    const RunEnd run = RunUpdateOver(false, plan.file, settings, faults);
    EXPECT_EQ(run.outcome, UpdateOutcome::Finished);
    EXPECT_NE(Stored(run.record), plan.packets)
        << "if a rule now tells this apart, the limit in docs/UPDATE-GUARANTEES.md must change";
}

// An answer 6.5 s late, past the exchange's longest wait, and a packet dropped later.
TEST(NamedSchedules, AnAnswerPastTheLongestWaitAndADropLater)
{
    const Plan plan(false);
    SimSettings settings = DeviceSettings(false);
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::LateReply, 1, 6500));
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::Silent, 4));
    const RunEnd run = RunUpdateOver(false, plan.file, settings);
    ExpectOnlyAnHonestFinished(run, plan);
}

// The adapter holds what the device sent for 6.5 s, then delivers it at once, and a packet
// is dropped later.
TEST(NamedSchedules, AnAdapterThatStallsAndADropLater)
{
    const Plan plan(false);
    const RunEnd good = RunUpdateOver(false, plan.file, DeviceSettings(false));
    SimSettings settings = DeviceSettings(false);
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::Silent, 3));
    LineFaults faults;
    // From just before packet 1's acknowledgement is due.
    faults.stalls.push_back({good.durationMs > 0 ? 2 : 2, 6500});
    const RunEnd run = RunUpdateOver(false, plan.file, settings, faults);
    ExpectOnlyAnHonestFinished(run, plan);
}

// A stop during the check before Finished ends the run within a tenth of a second, as a
// stop: the check had not yet said whether the device holds the update.
TEST(NamedSchedules, AStopDuringTheFinalCheck)
{
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "card" : "ESC");
        const Plan plan(card);
        const RunEnd good = RunUpdateOver(card, plan.file, DeviceSettings(card));
        ASSERT_EQ(good.outcome, UpdateOutcome::Finished);
        // The last packet is acknowledged within a few ms of the start; the check lasts at
        // least the pause before Finished.
        const std::uint64_t stopAt = 300;
        ASSERT_GT(good.durationMs, stopAt + 200);
        const RunEnd run = RunUpdateOver(card, plan.file, DeviceSettings(card), {},
                                         [&](std::uint64_t nowMs) { return nowMs >= stopAt; });
        EXPECT_EQ(run.outcome, UpdateOutcome::Stopped);
        EXPECT_LE(run.durationMs, stopAt + 100);
    }
}

// ---- A byte too many read as a refusal ----

namespace {

// Packet 0's echo byte repeated 20 ms later, before a device that takes 30 ms to answer: it
// reads as packet 0's refusal, and every answer after the resend is credited one packet late.
// Packet 1 is then refused for real (credited to packet 2, which goes again), and packet 2's
// first arrival is answered 4 s late, which keeps the count of a good run.
SimSettings RefusalShiftedByAByteTooMany(SimLoader loader)
{
    SimSettings settings = DeviceSettings(false);
    settings.loader = loader;
    settings.answerDelayMs = 30;
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::WrongReply, 2));
    settings.AddFault(SimExchange::EscPacket, Hit(SimFaultKind::LateReply, 3, 4000));
    return settings;
}

}  // namespace

// Near the end of the file the late answer comes after the check before Finished: the line
// carried a good run's bytes (packet 0 refused, packet 2 refused, each sent again). The stated
// limit, with the late answer of one of the last packets.
TEST(NamedSchedules, KnownLimitAByteTooManyReadAsARefusalAndALateAnswerAtTheEnd)
{
    const Plan plan(false);
    LineFaults faults;
    faults.repeated[LastEchoByteOf(false, plan.packets, 0) - 3] = 20;
    const RunEnd run = RunUpdateOver(false, plan.file, RefusalShiftedByAByteTooMany(SimLoader::Storing), faults);
    EXPECT_EQ(run.outcome, UpdateOutcome::Finished);
    EXPECT_NE(Stored(run.record), plan.packets) << "if a rule now tells this apart, the stated limit must change";
}

// The same three faults at the start of a long file: the late answer arrives while packets
// are still going, a byte nothing asked for, and the run cannot end in a false Finished.
TEST(NamedSchedules, AByteTooManyReadAsARefusalAndALateAnswerEarlyInALongFile)
{
    const std::string file = LongEscFile(300);
    const std::vector<Bytes> packets = Packets(Description(false).plan(file));
    for (const SimLoader loader : kLoaders) {
        SCOPED_TRACE(LoaderName(loader));
        LineFaults faults;
        faults.repeated[LastEchoByteOf(false, packets, 0) - 3] = 20;
        const RunEnd run = RunUpdateOver(false, file, RefusalShiftedByAByteTooMany(loader), faults);
        EXPECT_NE(run.outcome, UpdateOutcome::Finished);
        if (run.outcome == UpdateOutcome::Finished) {
            EXPECT_EQ(Stored(run.record), packets);
        }
    }
}
