// Faults during both updates, started through the desk's timer ticks as the window starts
// them: handshake replies dropped, delayed past their limits, garbled; acknowledgements
// refused, garbled, dropped, late. Each run must end with the message and picture its
// step gives, within three times the sum of the time limits it may spend, with the
// request flag cleared and timer 1 running again; after a failure the next tick finds
// the port closed (Disconnected), the link is found again and the device identified
// anew; no second update starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "integration/faults/FaultDesk.h"
#include "integration/faults/FaultFiles.h"
#include "link/DeviceIdentification.h"
#include "link/Protocol.h"
#include "support/ScratchFolder.h"

namespace {

// Runs ESC and program card updates against a simulated device that misbehaves on one exchange,
// then compares how each run ended and how long it took with what the case expects. Two tests
// build tables of UpdateCase, pair each entry with a generated file and pass both to
// RunUpdateCase; the third has its own body for long paced transfers. The order inside a case
// matters: connect to a healthy device, install the fault, request the update and read the end
// state before ticking again. The table cases then clear the fault and watch the link recover.
constexpr std::uint32_t kQuickPeriodMs = 60;

namespace Esc = EscFigures;
namespace Card = CardFigures;

// The limits one attempt of each exchange may spend: the echo and the reply.
const std::uint32_t kEscStep1Ms = Protocol::kEchoLimitMs + Esc::kStep1TimeoutMs;
const std::uint32_t kEscStep2Ms = Protocol::kEchoLimitMs + Esc::kStep2TimeoutMs;
const std::uint32_t kEscStep3Ms = Protocol::kEchoLimitMs + Esc::kStep3TimeoutMs;
// Only step 1 is multiplied by an attempt count; steps 2 and 3 are budgeted for a single try,
// which is why one late reply is survivable in step 1 but ends the run in step 3.
const std::uint32_t kEscHandshakeMs = Esc::kStep1Attempts * kEscStep1Ms + kEscStep2Ms + kEscStep3Ms;
// The packet limit counts twice, once for the echo and once for the acknowledgement. With a limit
// of 2000 ms, one attempt may take 4000 ms.
const std::uint32_t kEscPacketMs = 2 * Esc::kPacketTimeoutMs;
const std::uint32_t kCardStepMs = Protocol::kEchoLimitMs + Card::kStepTimeoutMs;
// The 2 stands for the card's two handshake steps, each of which may use all its attempts.
const std::uint32_t kCardHandshakeMs = 2 * Card::kStepAttempts * kCardStepMs;
const std::uint32_t kCardRecordMs = 2 * Card::kRecordTimeoutMs;

// One row of a fault table. The fault is installed on a single exchange, and message decides which
// half of RunUpdateCase's checks applies. A row that expects a failure leaves the final pause out
// of limitsMs, since that pause belongs to a finished run.
struct UpdateCase {
    std::string what;
    bool card;
    SimExchange exchange;
    SimFault fault;
    const char* message;     // the failure's text; nullptr: the run finishes
    std::uint32_t limitsMs;  // the time limits the run may spend, the final pause included
};

// EscHexFile yields one packet more than its line count, so 8 lines make 9 packets; CardFile
// yields exactly one packet per record. Budgets written with these constants depend on that
// difference.
constexpr int kEscLines = 8;
constexpr int kCardRecords = 8;

// Plays one table row from connection to recovery. It must return void because the ASSERT macros
// leave by a plain return; such an exit ends this case only, and the other rows still run.
void RunUpdateCase(const UpdateCase& c, const std::string& file)
{
    // Google Test keeps traces per thread, so the trace is set here, where the case runs, and not
    // in the TEST body that launches the cases.
    SCOPED_TRACE(c.what);
    const std::uint32_t boundMs = 3 * c.limitsMs;
    // Declared first and therefore destroyed last, so it also covers a hang while the desk is
    // being torn down.
    Watchdog watchdog(c.what, boundMs + 30000);
    // Must stay above the desk: locals are destroyed in reverse order, so the folder with the
    // update file outlives the desk whose worker reads it.
    ScratchFolder folder;
    SimSettings settings;
    settings.device = c.card ? SimDevice::ProgramCard : SimDevice::Esc;
    FaultDesk desk(settings);
    ASSERT_TRUE(desk.Start());
    const LinkMode mode = c.card ? LinkMode::ProgramCard : LinkMode::Esc;
    desk.Choose(mode);
    ASSERT_TRUE(
        desk.RunUntil([&] { return desk.link.state.load() == LinkState::DeviceConnected; }, 20000, kQuickPeriodMs));
    // Installed only once the device is connected, so the search and first identification meet a
    // healthy device and the fault strikes the update alone.
    desk.sim.UpdateSettings([&](SimSettings& s) { s.Fault(c.exchange) = c.fault; });
    desk.sim.ClearRecord();

    const std::string path = folder.Write(c.card ? "Card.xup" : "Esc.mmc", file);
    if (c.card)
        desk.RequestCardUpdate(path);
    else
        desk.RequestEscUpdate(path);
    // Waits 5 s beyond the bound on purpose. A run that is slightly too slow still gets here, is
    // printed with its time and fails the duration check below, instead of stopping at this ASSERT
    // with no figures.
    ASSERT_TRUE(desk.RunUntil([&] { return desk.UpdateEnded(); }, boundMs + 5000, kQuickPeriodMs));

    const FaultDesk::UpdateEnd end = desk.LastUpdate();
    // Measured from the update's own start, so the time spent connecting does not count against
    // the bound.
    const std::uint64_t tookMs = end.endedMs - end.startedMs;
    std::printf("  %-58s %6llu ms (bound %u ms)\n", c.what.c_str(), static_cast<unsigned long long>(tookMs), boundMs);
    EXPECT_LE(tookMs, boundMs);
    EXPECT_TRUE(end.timerRunning);
    EXPECT_EQ(c.card ? desk.page.cardUpdateRequested().load() : desk.page.escUpdateRequested().load(), 0);
    // Holds after success and failure alike. This check and the port checks below have to come
    // before the next RunUntil, because its ticks clear reidentify and reopen a closed port.
    EXPECT_EQ(desk.link.reidentify.load(), 1);
    // Taken after the update has ended, so StatesSince(mark) holds only the states of later ticks
    // and its first entry is the first tick after the run.
    const std::size_t mark = desk.TickCount();
    if (c.message == nullptr) {
        // The streamed text is evaluated only when the expectation fails, that is when a box
        // exists, so at(0) does not throw on the empty list of a good run.
        EXPECT_TRUE(end.boxes.empty()) << end.boxes.at(0).text;
        EXPECT_EQ(end.result, UpdateResult::Finished);
        EXPECT_TRUE(desk.link.port.IsOpen());
    } else {
        // An ASSERT, not an EXPECT, because the lines below index boxes[0].
        ASSERT_EQ(end.boxes.size(), 1u);
        EXPECT_EQ(end.boxes[0].text, c.message);
        EXPECT_EQ(end.boxes[0].title, MessageTitle::Product);
        EXPECT_EQ(end.boxes[0].icon, MessageIcon::None);
        EXPECT_EQ(end.result, UpdateResult::Failed);
        EXPECT_FALSE(desk.link.port.IsOpen());
    }

    // The device behaves again. After a failure the next tick finds the port closed and
    // the link is searched and found again; either way the device is identified anew.
    desk.sim.UpdateSettings([&](SimSettings& s) { s.Fault(c.exchange) = {}; });
    // Baseline for the check that a new identity query really went out; the count is compared, not
    // expected to have a set value.
    const std::uint32_t identities = desk.sim.Record().Requests(SimExchange::Identity);
    // The state alone would not do: it can still read DeviceConnected from before the update
    // ended. Waiting for reidentify to drop from 1 to 0 as well forces the wait to last until the
    // device has been identified again.
    ASSERT_TRUE(desk.RunUntil(
        [&] { return desk.link.state.load() == LinkState::DeviceConnected && desk.link.reidentify.load() == 0; }, 15000,
        kQuickPeriodMs))
        << StatesText(desk.StatesSince(mark));
    const std::vector<LinkState> states = desk.StatesSince(mark);
    if (c.message != nullptr) {
        EXPECT_EQ(states.front(), LinkState::Disconnected) << StatesText(states);
        EXPECT_TRUE(Passes(states, LinkState::Disconnected, LinkState::DeviceConnected)) << StatesText(states);
        EXPECT_TRUE(desk.link.port.IsOpen());
    } else {
        // After a finished run the port stays open, so identifying anew must not pass through
        // Disconnected even once.
        EXPECT_EQ(std::count(states.begin(), states.end(), LinkState::Disconnected), 0) << StatesText(states);
    }
    EXPECT_GT(desk.sim.Record().Requests(SimExchange::Identity), identities);
    // A few more ticks: the request was cleared, so no second run starts.
    desk.RunUntil([] { return false; }, 4 * kQuickPeriodMs, kQuickPeriodMs);
    // Counts workers over the desk's whole life, so 1 means the update requested above and no
    // other.
    EXPECT_EQ(desk.WorkersStarted(), 1);
    EXPECT_FALSE(desk.UpdateRunning());
}

}  // namespace

// Covers silent, garbled and late replies in the handshake. A failing row's budget adds one
// attempt for each ESC step already passed to the full allowance of the failing step: step 3 gets
// kEscStep1Ms + kEscStep2Ms + kEscStep3Ms. Card step 2 rows use the whole card handshake. Rows
// with times = 1 hit a step that is retried, so they finish. The messages are spelled out, so a
// change of wording fails here.
TEST(UpdateFaults, HandshakeFaultsEndWithTheirStepsMessage)
{
    // Draws happen in order, first the garbled bytes in the table and then the files, so adding a
    // row changes the data of rows after it.
    std::mt19937_64 random = SeededRandom("UpdateFaults.Handshake", 3);
    using K = SimFaultKind;
    const std::vector<UpdateCase> cases = {
        {"ESC step 1 never answered",
         false,
         SimExchange::EscStep1,
         {.kind = K::Silent},
         "Update Error: TX=0xd6, TX Timeover!",
         Esc::kStep1Attempts * kEscStep1Ms},
        {"ESC step 1 garbled",
         false,
         SimExchange::EscStep1,
         {.kind = K::WrongReply, .reply = {OtherByte(random, 0xD7)}},
         "Update Error: TX=0xd6, TX Timeover!",
         Esc::kStep1Attempts * kEscStep1Ms},
        {"ESC step 1 late once, then answered",
         false,
         SimExchange::EscStep1,
         {.kind = K::LateReply, .delayMs = Esc::kStep1TimeoutMs + 150, .times = 1},
         nullptr,
         kEscHandshakeMs + kEscLines * kEscPacketMs + Esc::kFinishedPauseMs},
        {"ESC step 1 late every time",
         false,
         SimExchange::EscStep1,
         {.kind = K::LateReply, .delayMs = 4000},
         "Update Error: TX=0xd6, TX Timeover!",
         Esc::kStep1Attempts * kEscStep1Ms},
        {"ESC step 2 never answered",
         false,
         SimExchange::EscStep2,
         {.kind = K::Silent},
         "Update Error: TX=0x39, TX Timeover!",
         kEscStep1Ms + kEscStep2Ms},
        {"ESC step 2 garbled",
         false,
         SimExchange::EscStep2,
         {.kind = K::WrongReply, .reply = {OtherByte(random, 0x61)}},
         "Update Error: TX=0x39, TX Timeover!",
         kEscStep1Ms + kEscStep2Ms},
        {"ESC step 3 late",
         false,
         SimExchange::EscStep3,
         {.kind = K::LateReply, .delayMs = Esc::kStep3TimeoutMs + 300},
         "Update Error: TX=0x31, TX Timeover!",
         kEscStep1Ms + kEscStep2Ms + kEscStep3Ms},
        {"ESC step 3 garbled",
         false,
         SimExchange::EscStep3,
         {.kind = K::WrongReply, .reply = {OtherByte(random, 0x01)}},
         "Update Error: TX=0x31, TX Timeover!",
         kEscStep1Ms + kEscStep2Ms + kEscStep3Ms},
        {"card step 1 never answered",
         true,
         SimExchange::CardStep1,
         {.kind = K::Silent},
         "Update Error: TX=0xd6, TX Timeover!",
         Card::kStepAttempts * kCardStepMs},
        {"card step 1 garbled",
         true,
         SimExchange::CardStep1,
         {.kind = K::WrongReply, .reply = {OtherByte(random, 0xD7)}},
         "Update Error: TX=0xd6, TX Timeover!",
         Card::kStepAttempts * kCardStepMs},
        {"card step 2 late once, then answered",
         true,
         SimExchange::CardStep2,
         {.kind = K::LateReply, .delayMs = Card::kStepTimeoutMs + 400, .times = 1},
         nullptr,
         kCardHandshakeMs + kCardRecords * kCardRecordMs + Card::kFinishedPauseMs},
        {"card step 2 late every time",
         true,
         SimExchange::CardStep2,
         {.kind = K::LateReply, .delayMs = 6000},
         "Update Error: TX=0xd7, TX Timeover!",
         kCardHandshakeMs},
        {"card step 2 garbled",
         true,
         SimExchange::CardStep2,
         {.kind = K::WrongReply, .reply = {OtherByte(random, 0xD8)}},
         "Update Error: TX=0xd7, TX Timeover!",
         kCardHandshakeMs},
    };
    // Files are generated here, before the cases run side by side, because the generator is shared
    // and std::mt19937_64 must not be used by several threads at once.
    std::vector<std::string> files;
    for (const UpdateCase& c : cases)
        files.push_back(c.card ? CardFile(random, kCardRecords) : EscHexFile(random, kEscLines));
    // Indices are passed instead of rows so that each run can find both its case and the file at
    // the same position.
    std::vector<std::size_t> indices(cases.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    RunConcurrently<std::size_t>(indices, [&](const std::size_t& i) { RunUpdateCase(cases[i], files[i]); });
}

// Failing rows budget 1 + the attempt limit: packet 0 goes through once, then packet 1 uses up its
// attempts. Recovering rows budget the file size + 4. Refused three times, the ESC's 9 packets
// need 9 + 3 = 12 attempts, which is exactly kEscLines + 4; packet 1 succeeds on its fourth try,
// so the row needs an attempt limit of at least 4.
TEST(UpdateFaults, AcknowledgementFaultsEndWithNoAckOrAreRecovered)
{
    std::mt19937_64 random = SeededRandom("UpdateFaults.Acknowledgement", 4);
    using K = SimFaultKind;
    // Packet 0 is acknowledged; from packet 1 on the fault hits every attempt (or `times` of them).
    const std::vector<UpdateCase> cases = {
        {"ESC acknowledgement refused",
         false,
         SimExchange::EscPacket,
         {.kind = K::WrongReply, .after = 1},
         "Update Error: Data transfer no ack!",
         kEscHandshakeMs + (1 + Esc::kPacketAttempts) * kEscPacketMs},
        {"ESC acknowledgement garbled",
         false,
         SimExchange::EscPacket,
         {.kind = K::WrongReply, .reply = {OtherByte(random, 0x01)}, .after = 1},
         "Update Error: Data transfer no ack!",
         kEscHandshakeMs + (1 + Esc::kPacketAttempts) * kEscPacketMs},
        {"ESC acknowledgement dropped",
         false,
         SimExchange::EscPacket,
         {.kind = K::Silent, .after = 1},
         "Update Error: Data transfer no ack!",
         kEscHandshakeMs + (1 + Esc::kPacketAttempts) * kEscPacketMs},
        {"ESC acknowledgement refused three times",
         false,
         SimExchange::EscPacket,
         {.kind = K::WrongReply, .after = 1, .times = 3},
         nullptr,
         kEscHandshakeMs + (kEscLines + 4) * kEscPacketMs + Esc::kFinishedPauseMs},
        {"ESC acknowledgement late once",
         false,
         SimExchange::EscPacket,
         {.kind = K::LateReply, .delayMs = Esc::kPacketTimeoutMs + 500, .after = 1, .times = 1},
         nullptr,
         kEscHandshakeMs + (kEscLines + 4) * kEscPacketMs + Esc::kFinishedPauseMs},
        {"card acknowledgement refused",
         true,
         SimExchange::CardRecord,
         {.kind = K::WrongReply, .after = 1},
         "Update Error: Data transfer no ack!",
         kCardHandshakeMs + (1 + Card::kRecordAttempts) * kCardRecordMs},
        {"card acknowledgement garbled",
         true,
         SimExchange::CardRecord,
         {.kind = K::WrongReply, .reply = {OtherByte(random, 0x11)}, .after = 1},
         "Update Error: Data transfer no ack!",
         kCardHandshakeMs + (1 + Card::kRecordAttempts) * kCardRecordMs},
        {"card acknowledgement dropped",
         true,
         SimExchange::CardRecord,
         {.kind = K::Silent, .after = 1},
         "Update Error: Data transfer no ack!",
         kCardHandshakeMs + (1 + Card::kRecordAttempts) * kCardRecordMs},
        {"card acknowledgement late once",
         true,
         SimExchange::CardRecord,
         {.kind = K::LateReply, .delayMs = Card::kRecordTimeoutMs + 500, .after = 1, .times = 1},
         nullptr,
         kCardHandshakeMs + (kCardRecords + 4) * kCardRecordMs + Card::kFinishedPauseMs},
    };
    // As in the handshake test, the order of files must match the order of cases, since both are
    // looked up with one index.
    std::vector<std::string> files;
    for (const UpdateCase& c : cases)
        files.push_back(c.card ? CardFile(random, kCardRecords) : EscHexFile(random, kEscLines));
    std::vector<std::size_t> indices(cases.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    RunConcurrently<std::size_t>(indices, [&](const std::size_t& i) { RunUpdateCase(cases[i], files[i]); });
}

// One acknowledgement that comes after its limit, in the middle of a long transfer on a
// paced line: the late byte is drained before the retry, so it is never credited to a
// later packet, and the run finishes with every packet accepted, within its bound.
TEST(UpdateFaults, LateAcknowledgementInALongTransferEndsWithinItsBound)
{
    std::mt19937_64 random = SeededRandom("UpdateFaults.LateAcknowledgement", 6);
    struct Case {
        bool card;
        // after is the number of packet arrivals let through before the late one. delayMs is the
        // whole delay, the packet limit included, not just the part beyond it.
        std::uint32_t after, delayMs;
        std::string file;
    };
    std::vector<Case> cases;
    for (const bool card : {false, true}) {
        // after falls between 5 and 44, well inside both files. The delay exceeds the limit by 100
        // to 799 ms: with a 2000 ms limit it is 2100 to 2799 ms, so the acknowledgement is late
        // every time, whatever the seed gives.
        cases.push_back(
            {card, static_cast<std::uint32_t>(5 + random() % 40),
             (card ? Card::kRecordTimeoutMs : Esc::kPacketTimeoutMs) + 100 + static_cast<std::uint32_t>(random() % 700),
             card ? CardFile(random, 250) : EscHexFile(random, 400)});
    }
    // Each Case carries its own file, so the items are passed directly and the lambda captures
    // nothing.
    RunConcurrently<Case>(cases, [](const Case& c) {
        const std::string what = std::string(c.card ? "card record " : "ESC packet ") + std::to_string(c.after) +
                                 " acknowledged " + std::to_string(c.delayMs) + " ms late";
        SCOPED_TRACE(what);
        // Must follow the file sizes chosen above: 250 records give 250 packets, 400 lines give
        // 401.
        const std::uint32_t packets = c.card ? 250 : 401;
        // This allows every packet its full limits, so it is very wide: at 4000 ms a packet, the
        // ESC's packets alone give 3 * 405 * 4000 = 4,860,000 ms. The 50 s wait below is the
        // tighter limit in practice.
        const std::uint32_t boundMs = 3 * ((c.card ? kCardHandshakeMs : kEscHandshakeMs) +
                                           (packets + 4) * (c.card ? kCardRecordMs : kEscPacketMs));
        Watchdog watchdog(what, 60000);
        ScratchFolder folder;
        SimSettings settings;
        settings.device = c.card ? SimDevice::ProgramCard : SimDevice::Esc;
        settings.pace = true;
        FaultDesk desk(settings);
        ASSERT_TRUE(desk.Start());
        desk.Choose(c.card ? LinkMode::ProgramCard : LinkMode::Esc);
        ASSERT_TRUE(
            desk.RunUntil([&] { return desk.link.state.load() == LinkState::DeviceConnected; }, 20000, kQuickPeriodMs));
        // With times = 1 only one arrival is answered late, so the retry of that packet gets its
        // acknowledgement in time.
        desk.sim.UpdateSettings([&](SimSettings& s) {
            s.Fault(c.card ? SimExchange::CardRecord : SimExchange::EscPacket) = {
                .kind = SimFaultKind::LateReply, .delayMs = c.delayMs, .after = c.after, .times = 1};
        });
        desk.sim.ClearRecord();
        const std::string path = folder.Write(c.card ? "Card.xup" : "Esc.mmc", c.file);
        if (c.card)
            desk.RequestCardUpdate(path);
        else
            desk.RequestEscUpdate(path);
        // Well inside the bound of all its limits; the watchdog guards against a hang.
        ASSERT_TRUE(desk.RunUntil([&] { return desk.UpdateEnded(); }, 50000, kQuickPeriodMs));
        const FaultDesk::UpdateEnd end = desk.LastUpdate();
        const SimRecord record = desk.sim.Record();
        std::size_t acknowledged = 0;
        // Counts what the device acknowledged, the late one included, so a packet that was sent
        // again can count twice.
        for (const SimPacket& p : record.packets) acknowledged += p.acknowledged ? 1 : 0;
        const std::string outcome = end.boxes.empty() ? "Finished" : end.boxes[0].text;
        std::printf("  %s: %s after %llu ms, %zu of %zu packet attempts acknowledged by the device\n", what.c_str(),
                    outcome.c_str(), static_cast<unsigned long long>(end.endedMs - end.startedMs), acknowledged,
                    record.packets.size());
        EXPECT_LE(end.endedMs - end.startedMs, boundMs);
        EXPECT_TRUE(end.timerRunning);
        EXPECT_EQ(c.card ? desk.page.cardUpdateRequested().load() : desk.page.escUpdateRequested().load(), 0);
        EXPECT_TRUE(end.boxes.empty()) << "the late byte is drained and the packet sent again";
        // The EXPECT above does not stop the case, so a run that failed is still checked for a
        // consistent result and a known message.
        if (end.boxes.empty()) {
            EXPECT_EQ(end.result, UpdateResult::Finished);
            // The device accepts the late packet and its retry, so the raw list has a repeat: 251
            // entries for 250 card records. Folded merges neighbouring repeats before the
            // comparison, which still catches a packet that is missing or out of order.
            EXPECT_EQ(Folded(record.AcceptedPackets()), FilePackets(c.card, c.file));
        } else {
            EXPECT_EQ(end.result, UpdateResult::Failed);
            EXPECT_TRUE(outcome == kNoAckErrorText || outcome == kTransferErrorText) << outcome;
        }
    });
}
