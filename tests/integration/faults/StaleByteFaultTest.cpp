// An update that says Finished must mean the device accepted every packet of the file,
// once each and in order. These cases put bytes on the line that are not the reply being
// waited for: an acknowledgement later than its limit with a packet dropped after it, a
// device that acknowledges twice, an echo that comes back different. Each run must end
// Failed with its message, or Finished with the device's accepted packets (repeats of
// one packet folded, as a retry repeats it) equal to the file's packets; never Finished
// with a packet missing. The cases run through the desk's ticks, as the window runs them.
#include <gtest/gtest.h>

#include <algorithm>

#include "integration/faults/FaultDesk.h"
#include "integration/faults/FaultFiles.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kQuickPeriodMs = 60;
constexpr int kPackets = 6;

struct StaleCase {
    std::string what;
    bool card;
    std::vector<SimFault> faults;  // on the packet exchange, the first that hits an arrival wins
    bool mustFinish;               // the line can tell: a correct host recovers and finishes
    std::size_t attempts = 0;      // packet arrivals the device must have seen (0: not checked)
};

void RunStaleCase(const StaleCase& c, const std::string& file)
{
    SCOPED_TRACE(c.what);
    Watchdog watchdog(c.what, 120000);
    ScratchFolder folder;
    SimSettings settings;
    settings.device = c.card ? SimDevice::ProgramCard : SimDevice::Esc;
    FaultDesk desk(settings);
    ASSERT_TRUE(desk.Start());
    desk.Choose(c.card ? LinkMode::ProgramCard : LinkMode::Esc);
    ASSERT_TRUE(
        desk.RunUntil([&] { return desk.link.state.load() == LinkState::DeviceConnected; }, 20000, kQuickPeriodMs));
    const SimExchange exchange = c.card ? SimExchange::CardRecord : SimExchange::EscPacket;
    desk.sim.UpdateSettings([&](SimSettings& s) {
        for (const SimFault& f : c.faults) s.AddFault(exchange, f);
    });
    desk.sim.ClearRecord();

    const std::string path = folder.Write(c.card ? "Card.xup" : "Esc.mmc", file);
    if (c.card)
        desk.RequestCardUpdate(path);
    else
        desk.RequestEscUpdate(path);
    ASSERT_TRUE(desk.RunUntil([&] { return desk.UpdateEnded(); }, 90000, kQuickPeriodMs));

    const FaultDesk::UpdateEnd end = desk.LastUpdate();
    const SimRecord record = desk.sim.Record();
    const std::vector<FilePacket> expected = FilePackets(c.card, file);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kPackets));
    std::printf("  %-62s %s after %llu ms, %zu packet arrivals\n", c.what.c_str(),
                end.result == UpdateResult::Finished ? "Finished" : "Failed",
                static_cast<unsigned long long>(end.endedMs - end.startedMs), record.packets.size());
    if (end.result == UpdateResult::Finished) {
        EXPECT_TRUE(end.boxes.empty());
        EXPECT_EQ(Folded(record.AcceptedPackets()), expected) << "Finished, but the device did not accept the file";
    } else {
        EXPECT_FALSE(c.mustFinish) << "the line could tell: the run should have recovered";
        ASSERT_EQ(end.boxes.size(), 1u);
        EXPECT_TRUE(end.boxes[0].text == kNoAckErrorText || end.boxes[0].text == kTransferErrorText)
            << end.boxes[0].text;
        EXPECT_EQ(end.result, UpdateResult::Failed);
    }
    // Every packet the device received, retries included, is one of the file's packets as
    // it stands: a retry never sends what came back on the line.
    for (const SimPacket& p : record.packets) {
        EXPECT_NE(std::find(expected.begin(), expected.end(), p.bytes), expected.end());
    }
    if (c.attempts != 0) {
        EXPECT_EQ(record.packets.size(), c.attempts);
    }
}

}  // namespace

TEST(StaleBytes, NoLateOrStrayByteIsCreditedAsAnAcknowledgement)
{
    using K = SimFaultKind;
    std::mt19937_64 random = SeededRandom("StaleBytes", 11);
    constexpr std::uint32_t kBeyondLimit = 2000 + 300;  // both devices' packet limit is 2000 ms
    std::vector<StaleCase> cases;
    for (const bool card : {false, true}) {
        const std::string device = card ? "card: " : "ESC: ";
        for (const std::uint32_t k : {1u, 4u}) {
            const std::string at = " at packet arrival " + std::to_string(k);
            cases.push_back({device + "late ack, then the next arrival dropped" + at,
                             card,
                             {{.kind = K::LateReply, .delayMs = kBeyondLimit, .after = k, .times = 1},
                              {.kind = K::Silent, .after = k + 1, .times = 1}},
                             true});
            cases.push_back({device + "late ack, then the arrival after next dropped" + at,
                             card,
                             {{.kind = K::LateReply, .delayMs = kBeyondLimit, .after = k, .times = 1},
                              {.kind = K::Silent, .after = k + 2, .times = 1}},
                             true});
        }
        // The first attempt's acknowledgement, late, lands after the retry's echo and counts
        // for the retry; the retry's own, late too, is still owed and must not be taken for
        // the next packet's, which the device never stores.
        cases.push_back({device + "two late acks in a row, then the next arrival dropped",
                         card,
                         {{.kind = K::LateReply, .delayMs = kBeyondLimit, .after = 2, .times = 2},
                          {.kind = K::Silent, .after = 4, .times = 1}},
                         true});
        // The second copy is already on the line when the next packet goes out and lands in
        // its echo: a byte nothing explains (it could as well be the refusal that followed a
        // repeated byte taken for the acknowledgement), so the run fails rather than go on.
        cases.push_back(
            {device + "acknowledged twice, then the next arrival dropped",
             card,
             {{.kind = K::DoubleReply, .after = 2, .times = 1}, {.kind = K::Silent, .after = 3, .times = 1}},
             false});
        cases.push_back({device + "late acks on every arrival",
                         card,
                         {{.kind = K::LateReply, .delayMs = kBeyondLimit, .after = 2}},
                         false});
        // The echo comes back with a byte changed once, and the device acknowledges: on a
        // one-wire line the device most likely received the changed byte, so nothing it holds
        // can be vouched for, and the run fails without sending the packet again.
        cases.push_back({device + "echo differs once, acknowledged",
                         card,
                         {{.kind = K::WrongEcho, .after = 3, .times = 1}},
                         false,
                         4});
    }
    std::vector<std::string> files;
    for (const StaleCase& c : cases) {
        files.push_back(c.card ? CardFile(random, kPackets) : EscHexFile(random, kPackets - 1));
    }
    std::vector<std::size_t> indices(cases.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    RunConcurrently<std::size_t>(indices, [&](const std::size_t& i) { RunStaleCase(cases[i], files[i]); });
}
