// While an update holds the port, nothing else may use it. A Device menu command during
// the update restarts the polling timer, as it does in the window; the ticks that follow
// must not poll: no heartbeat, search or identification reaches the line until the
// update has ended, and the update still writes every packet and finishes.
#include <gtest/gtest.h>

#include "integration/faults/FaultDesk.h"
#include "integration/faults/FaultFiles.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kQuickPeriodMs = 40;

// Every request a poll could send, whichever device is chosen.
std::uint32_t PollRequests(const SimRecord& record)
{
    return record.Requests(SimExchange::EscHeartbeat) + record.Requests(SimExchange::CardHeartbeat) +
           record.Requests(SimExchange::Identity);
}

struct MenuCommand {
    const char* name;
    void (LinkController::*toggle)();
};

}  // namespace

TEST(PortGate, DeviceMenuCommandDuringAnUpdateLetsNoPollTouchThePort)
{
    const MenuCommand commands[] = {
        {"Esc (unchecks it)", &LinkController::ToggleEsc},
        {"Program Card", &LinkController::ToggleProgramCard},
        {"Fix Mode", &LinkController::ToggleFixMode},
    };
    std::mt19937_64 random = SeededRandom("PortGate", 1);
    for (const MenuCommand& command : commands) {
        SCOPED_TRACE(command.name);
        Watchdog watchdog(command.name, 60000);
        ScratchFolder folder;
        SimSettings settings;
        settings.device = SimDevice::Esc;
        FaultDesk desk(settings);
        ASSERT_TRUE(desk.Start());
        desk.Choose(LinkMode::Esc);
        ASSERT_TRUE(
            desk.RunUntil([&] { return desk.link.state.load() == LinkState::DeviceConnected; }, 20000, kQuickPeriodMs));
        // Every acknowledgement comes late (within its limit), so the update lasts a while.
        desk.sim.UpdateSettings([](SimSettings& s) {
            s.Fault(SimExchange::EscPacket) = {
                .kind = SimFaultKind::LateReply, .delayMs = 150, .times = SimFault::kEvery};
        });
        const std::string file = EscHexFile(random, 8);
        desk.RequestEscUpdate(folder.Write("Gate.mmc", file));
        ASSERT_TRUE(desk.RunUntil([&] { return desk.session.HoldsPort(); }, 5000, kQuickPeriodMs));
        const std::uint32_t pollsBefore = PollRequests(desk.sim.Record());
        ASSERT_TRUE(desk.sim.WaitForRequests(SimExchange::EscPacket, 1, 10000));

        // The user picks a Device menu item while the packets go out.
        (desk.link.*command.toggle)();
        ASSERT_TRUE(desk.TimerRunning());
        const std::size_t ticksBefore = desk.TickCount();
        ASSERT_TRUE(desk.RunUntil([&] { return desk.UpdateEnded(); }, 30000, kQuickPeriodMs));

        const SimRecord record = desk.sim.Record();
        EXPECT_GT(desk.TickCount(), ticksBefore + 3) << "the timer ticked during the update";
        EXPECT_EQ(PollRequests(record), pollsBefore) << "a poll reached the line during the update";
        EXPECT_EQ(desk.LastUpdate().result, UpdateResult::Finished);
        EXPECT_TRUE(desk.LastUpdate().boxes.empty());
        EXPECT_EQ(record.AcceptedPackets(), FilePackets(false, file));
    }
}
