// The adapter pulled out and plugged back at random points (seeded, printed) of the
// polling, the identification and both updates, on a line paced like the real one. Each
// time the link must be dropped (Disconnected, all lamps off), found again once the
// adapter is back and the device identified anew; an update must end promptly with its
// step's message (or Finished when every packet had been acknowledged before the pull),
// its request cleared and timer 1 running, and no second update may start.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "integration/faults/FaultDesk.h"
#include "integration/faults/FaultFiles.h"
#include "link/LinkSearch.h"
#include "link/Protocol.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kQuickPeriodMs = 50;
constexpr int kIterations = 5;  // per phase; the phases run side by side

namespace Esc = EscFigures;
namespace Card = CardFigures;
// The most a run may still spend once the line is gone: a handshake step's attempts or one
// packet's echo and acknowledgement, then the final pause. Three times that is the bound.
const std::uint32_t kEscAfterPullMs = Esc::kStep1Attempts * (Protocol::kEchoLimitMs + Esc::kStep1TimeoutMs) +
                                      2 * Esc::kPacketTimeoutMs + Esc::kFinishedPauseMs;
const std::uint32_t kCardAfterPullMs = Card::kStepAttempts * (Protocol::kEchoLimitMs + Card::kStepTimeoutMs) +
                                       2 * Card::kRecordTimeoutMs + Card::kFinishedPauseMs;
// Reconnecting: the tick that finds the dead port, the tick that opens the new one, the
// tick with the heartbeat and the identity query.
constexpr std::uint32_t kReconnectMs = 3 * (kQuickPeriodMs + LinkSearch::kLongestTickWaitMs);

// Runs `work` on its own thread after `delayMs`; joined by the destructor.
class Later {
public:
    Later(std::uint32_t delayMs, std::function<void()> work)
        : thread_([delayMs, work = std::move(work)] {
              SleepMs(delayMs);
              work();
          })
    {
    }
    ~Later() { thread_.join(); }
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;

private:
    std::thread thread_;
};

const char* ExchangeName(SimExchange e)
{
    switch (e) {
    case SimExchange::EscStep1: return "ESC step 1";
    case SimExchange::EscStep2: return "ESC step 2";
    case SimExchange::EscStep3: return "ESC step 3";
    case SimExchange::EscPacket: return "the ESC packets";
    case SimExchange::CardStep1: return "card step 1";
    case SimExchange::CardStep2: return "card step 2";
    case SimExchange::CardRecord: return "the card records";
    default: return "another exchange";
    }
}

SimSettings Paced(SimDevice device)
{
    SimSettings settings;
    settings.device = device;
    settings.pace = true;
    return settings;
}

void Connect(FaultDesk& desk, LinkMode mode)
{
    desk.Choose(mode);
    ASSERT_TRUE(
        desk.RunUntil([&] { return desk.link.state.load() == LinkState::DeviceConnected; }, 20000, kQuickPeriodMs));
}

// After the adapter has come back: the link was dropped and is found and identified again.
void ExpectFoundAgain(FaultDesk& desk, std::size_t mark, std::uint32_t identitiesBefore, const char* lamps)
{
    const std::uint64_t start = MonotonicMs();
    ASSERT_TRUE(desk.RunUntil(
        [&] {
            return desk.link.state.load() == LinkState::DeviceConnected && desk.link.reidentify.load() == 0 &&
                   Passes(desk.StatesSince(mark), LinkState::Disconnected, LinkState::DeviceConnected);
        },
        3 * kReconnectMs, kQuickPeriodMs))
        << StatesText(desk.StatesSince(mark));
    EXPECT_LE(MonotonicMs() - start, 3 * kReconnectMs);
    const std::vector<LinkState> states = desk.StatesSince(mark);
    EXPECT_TRUE(Passes(states, LinkState::Disconnected, LinkState::DeviceConnected)) << StatesText(states);
    EXPECT_GT(desk.sim.Record().Requests(SimExchange::Identity), identitiesBefore);
    EXPECT_EQ(desk.Lamps(), lamps);
    EXPECT_TRUE(desk.link.port.IsOpen());
}

}  // namespace

// Pulled out between or during heartbeats, at a random moment; plugged back a random time later.
void PollingIteration(std::mt19937_64& random, int i)
{
    const bool card = random() % 2 == 1;
    const std::uint32_t pullMs = static_cast<std::uint32_t>(random() % 700);
    const std::uint32_t backMs = static_cast<std::uint32_t>(random() % 700);
    const std::string what = "polling " + std::string(card ? "a program card" : "an ESC") + ", pulled " +
                             std::to_string(pullMs) + " ms in, back " + std::to_string(backMs) + " ms later (#" +
                             std::to_string(i) + ")";
    SCOPED_TRACE(what);
    Watchdog watchdog(what, pullMs + backMs + 3 * kReconnectMs + 30000);
    FaultDesk desk(Paced(card ? SimDevice::ProgramCard : SimDevice::Esc));
    ASSERT_TRUE(desk.Start());
    Connect(desk, card ? LinkMode::ProgramCard : LinkMode::Esc);
    const std::size_t mark = desk.TickCount();
    const std::uint32_t identities = desk.sim.Record().Requests(SimExchange::Identity);
    std::atomic<bool> back{false};
    {
        Later pull(pullMs, [&] { desk.sim.Unplug(); });
        Later plug(pullMs + backMs, [&] {
            EXPECT_TRUE(desk.sim.Replug());
            back = true;
        });
        // While the adapter is out the link must be dropped with every lamp off.
        desk.RunUntil([&] { return back.load(); }, pullMs + backMs + 5000, kQuickPeriodMs);
    }
    ExpectFoundAgain(desk, mark, identities, card ? "on/off/on" : "on/on/off");
}

// Pulled out while the identity query waits for its reply, or just before or after it.
void IdentificationIteration(std::mt19937_64& random, int i)
{
    const bool card = random() % 2 == 1;
    const std::uint32_t replyMs = 20 + static_cast<std::uint32_t>(random() % 150);  // within the 200 ms limit
    const std::uint32_t pullMs = static_cast<std::uint32_t>(random() % 300);        // after the query arrived
    const std::uint32_t backMs = static_cast<std::uint32_t>(random() % 500);
    const std::string what = "identifying " + std::string(card ? "a program card" : "an ESC") + " (reply after " +
                             std::to_string(replyMs) + " ms), pulled " + std::to_string(pullMs) +
                             " ms after the query, back " + std::to_string(backMs) + " ms later (#" +
                             std::to_string(i) + ")";
    SCOPED_TRACE(what);
    Watchdog watchdog(what, pullMs + backMs + 3 * kReconnectMs + 30000);
    SimSettings settings = Paced(card ? SimDevice::ProgramCard : SimDevice::Esc);
    settings.Fault(SimExchange::Identity) = {.kind = SimFaultKind::LateReply, .delayMs = replyMs};
    FaultDesk desk(settings);
    ASSERT_TRUE(desk.Start());
    desk.Choose(card ? LinkMode::ProgramCard : LinkMode::Esc);
    std::atomic<bool> back{false};
    {
        Later pull(0, [&] {
            if (desk.sim.WaitForRequests(SimExchange::Identity, 1, 10000)) SleepMs(pullMs);
            desk.sim.Unplug();
            SleepMs(backMs);
            EXPECT_TRUE(desk.sim.Replug());
            back = true;
        });
        desk.RunUntil([&] { return back.load(); }, pullMs + backMs + 15000, kQuickPeriodMs);
    }
    ExpectFoundAgain(desk, 0, 1, card ? "on/off/on" : "on/on/off");
}

struct UpdatePhase {
    bool card;
    std::string file;
    std::set<std::string> messages;  // the failures an unplug may bring
};

// Pulled out at a random moment of an update (or exactly at a random request byte), plugged
// back a random time later.
void UpdateIteration(std::mt19937_64& random, const UpdatePhase& phase, const std::string& path, int i)
{
    const bool card = phase.card;
    const bool atByte = random() % 2 == 1;
    const std::uint32_t pullMs = static_cast<std::uint32_t>(random() % 900);
    const std::uint32_t backMs = static_cast<std::uint32_t>(random() % 600);
    // At a byte: one of the handshake requests or one of the first packets.
    const SimExchange steps[] = {card ? SimExchange::CardStep1 : SimExchange::EscStep1,
                                 card ? SimExchange::CardStep2 : SimExchange::EscStep2,
                                 card ? SimExchange::CardRecord : SimExchange::EscStep3,
                                 card ? SimExchange::CardRecord : SimExchange::EscPacket};
    const SimExchange exchange = steps[random() % 4];
    const std::uint32_t after = (exchange == SimExchange::CardRecord || exchange == SimExchange::EscPacket)
                                    ? static_cast<std::uint32_t>(random() % 30)
                                    : 0;
    const std::string what = std::string(card ? "card" : "ESC") + " update, pulled " +
                             (atByte ? "at request " + std::to_string(after) + " of " + ExchangeName(exchange)
                                     : std::to_string(pullMs) + " ms in") +
                             ", back " + std::to_string(backMs) + " ms later (#" + std::to_string(i) + ")";
    SCOPED_TRACE(what);
    const std::uint32_t afterPullMs = card ? kCardAfterPullMs : kEscAfterPullMs;
    Watchdog watchdog(what, pullMs + backMs + 3 * (afterPullMs + kReconnectMs) + 60000);
    FaultDesk desk(Paced(card ? SimDevice::ProgramCard : SimDevice::Esc));
    ASSERT_TRUE(desk.Start());
    Connect(desk, card ? LinkMode::ProgramCard : LinkMode::Esc);
    if (atByte)
        desk.sim.UpdateSettings(
            [&](SimSettings& s) { s.Fault(exchange) = {.kind = SimFaultKind::Unplug, .after = after}; });
    desk.sim.ClearRecord();
    const std::size_t mark = desk.TickCount();

    std::atomic<std::uint64_t> pulledAtMs{0};
    std::atomic<bool> back{false};
    {
        Later plug(0, [&] {
            if (atByte) {
                desk.sim.WaitUntil([](const SimRecord& r) { return r.unplugs > 0; }, 20000);
            } else {
                SleepMs(pullMs);
                desk.sim.Unplug();
            }
            pulledAtMs = MonotonicMs();
            SleepMs(backMs);
            if (atByte) desk.sim.UpdateSettings([&](SimSettings& s) { s.Fault(exchange) = {}; });
            EXPECT_TRUE(desk.sim.Replug());
            back = true;
        });
        if (card)
            desk.RequestCardUpdate(path);
        else
            desk.RequestEscUpdate(path);
        ASSERT_TRUE(desk.RunUntil([&] { return desk.UpdateEnded() && back.load(); },
                                  3 * afterPullMs + pullMs + backMs + 30000, kQuickPeriodMs));
    }
    const FaultDesk::UpdateEnd end = desk.LastUpdate();
    const SimRecord record = desk.sim.Record();
    const std::uint64_t pulled = pulledAtMs.load();
    if (pulled != 0 && end.endedMs > pulled) {
        EXPECT_LE(end.endedMs - pulled, 3 * afterPullMs);
    }
    const std::int32_t flag = card ? desk.page.cardUpdateRequested().load() : desk.page.escUpdateRequested().load();
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(end.timerRunning || desk.TimerRunning());
    EXPECT_LE(end.boxes.size(), 1u);
    const std::string message = end.boxes.empty() ? std::string() : end.boxes[0].text;
    std::printf("  %s: %s, ended %lld ms after the pull\n", what.c_str(),
                message.empty() ? "Finished" : message.c_str(),
                pulled != 0 ? static_cast<long long>(end.endedMs) - static_cast<long long>(pulled) : -1LL);
    if (message.empty()) {
        // Finished: only when every packet had been acknowledged before the pull.
        EXPECT_EQ(end.result, UpdateResult::Finished);
        std::size_t lastAck = 0;
        for (const SimPacket& p : record.packets) lastAck += p.acknowledged ? 1 : 0;
        EXPECT_GT(lastAck, 0u);
        EXPECT_EQ(record.packets.size(), lastAck);
    } else if (message == kUsbConnectionErrorText) {
        // Pulled before the worker's start: the tick that started it had found the link gone.
        EXPECT_EQ(end.boxes[0].icon, MessageIcon::Error);
        EXPECT_FALSE(end.result.has_value());
    } else {
        EXPECT_TRUE(phase.messages.count(message) == 1) << message;
        EXPECT_EQ(end.boxes[0].icon, MessageIcon::None);
        EXPECT_EQ(end.result, UpdateResult::Failed);
    }
    ExpectFoundAgain(desk, mark, 0, card ? "on/off/on" : "on/on/off");
    desk.RunUntil([] { return false; }, 4 * kQuickPeriodMs, kQuickPeriodMs);
    EXPECT_EQ(desk.WorkersStarted(), 1);
}

TEST(UnplugReplug, AtRandomPointsOfPollingIdentificationAndBothUpdates)
{
    std::mt19937_64 seeds = SeededRandom("UnplugReplug", 5);
    ScratchFolder folder;
    std::mt19937_64 fileRandom(seeds());
    const UpdatePhase esc{false,
                          EscHexFile(fileRandom, 60),
                          {kTransferErrorText, kEscStep1ErrorText, kEscStep2ErrorText, kEscStep3ErrorText}};
    const UpdatePhase card{
        true, CardFile(fileRandom, 40), {kTransferErrorText, kCardStep1ErrorText, kCardStep2ErrorText}};
    const std::string escPath = folder.Write("Esc.mmc", esc.file);
    const std::string cardPath = folder.Write("Card.xup", card.file);

    std::vector<std::function<void(std::mt19937_64&, int)>> phases = {
        PollingIteration,
        IdentificationIteration,
        [&](std::mt19937_64& r, int i) { UpdateIteration(r, esc, escPath, i); },
        [&](std::mt19937_64& r, int i) { UpdateIteration(r, card, cardPath, i); },
    };
    std::vector<std::uint64_t> phaseSeeds;
    for (std::size_t p = 0; p < phases.size(); ++p) phaseSeeds.push_back(seeds());
    std::vector<std::size_t> indices = {0, 1, 2, 3};
    RunConcurrently<std::size_t>(indices, [&](const std::size_t& p) {
        std::mt19937_64 random(phaseSeeds[p]);
        for (int i = 0; i < kIterations && !::testing::Test::HasFatalFailure(); ++i) phases[p](random, i);
    });
}
