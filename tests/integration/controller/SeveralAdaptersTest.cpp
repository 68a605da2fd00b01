// More than one port carries the link's ids (another board with the same USB bridge, a
// second adapter): one that cannot be opened, never echoes, or echoes with no device behind
// it must not keep the controller from the device behind another. Driven by calling the
// controller's tick directly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "link/LinkController.h"
#include "sim/DeviceSimulator.h"
#include "unit/link/RecordingLinkView.h"

namespace {

std::unique_ptr<DeviceSimulator> StartSim(SimDevice device, bool echo = true)
{
    SimSettings settings;
    settings.device = device;
    settings.echo = echo;
    auto sim = std::make_unique<DeviceSimulator>(settings);
    if (!sim->Start()) throw std::runtime_error("no pseudo-terminal for the simulator");
    return sim;
}

SSerInfo EntryFor(const std::string& path)
{
    return SSerInfo{"extra#vid_10c4&pid_ea60#" + path, "Extra serial port (" + path + ")"};
}

// Another program holding the port (an flock, as a second copy of this program holds it).
class PortHolder {
public:
    explicit PortHolder(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) throw std::runtime_error("cannot hold " + path);
    }
    ~PortHolder() { ::close(fd_); }

private:
    int fd_;
};

// Ticks until the device is identified, at most `limit` ticks; the ticks it took, or -1.
int TicksUntilIdentified(LinkController& controller, int limit)
{
    for (int tick = 1; tick <= limit; ++tick) {
        controller.Poll();
        controller.UpdatePrompt();
        if (controller.state.load() == LinkState::DeviceConnected) return tick;
    }
    return -1;
}

}  // namespace

TEST(SeveralAdapters, ABusyOrSilentFirstPortDoesNotHideTheDeviceBehindTheNext)
{
    enum class First { Busy, Silent, NotATerminal, Missing };
    for (const First first : {First::Busy, First::Silent, First::NotATerminal, First::Missing}) {
        SCOPED_TRACE(static_cast<int>(first));
        const auto good = StartSim(SimDevice::Esc);
        // A board with the same bridge that never echoes, or the path of one.
        const auto silent = StartSim(SimDevice::None, false);
        std::unique_ptr<PortHolder> holder;
        std::string firstPath = silent->Path();
        if (first == First::Busy) holder = std::make_unique<PortHolder>(silent->Path());
        if (first == First::NotATerminal) firstPath = "/dev/null";
        if (first == First::Missing) firstPath = "/dev/no-such-port";

        RecordingLinkView host;
        FirmwarePageData page;
        LinkController controller(host, page, [&](LinkPort& port) {
            port.ports = {EntryFor(firstPath), EntryFor(good->Path())};
        });
        controller.ToggleEsc();
        EXPECT_GT(TicksUntilIdentified(controller, 8), 0);
        EXPECT_EQ(page.escFirmwareName, "Vextor_V1.4");
        EXPECT_EQ(controller.CandidateCount(), 2u);
    }
}

// An adapter that echoes but has no device behind it (an empty USB Link) is left after
// three unanswered heartbeats for the next port with the link's ids: it gets no byte more,
// the USB lamp stays on across the change, and the device behind the next is identified.
// Whether the second adapter was listed from the start or plugged in later.
TEST(SeveralAdapters, AnEmptyLinkIsLeftForTheNextAfterThreeSilentHeartbeats)
{
    for (const bool pluggedInLater : {false, true}) {
        SCOPED_TRACE(pluggedInLater ? "second link plugged in later" : "both listed from the start");
        const auto empty = StartSim(SimDevice::None);  // echoes every byte, nothing answers
        const auto good = StartSim(SimDevice::Esc);
        bool secondListed = !pluggedInLater;
        RecordingLinkView host;
        FirmwarePageData page;
        LinkController controller(host, page, [&](LinkPort& port) {
            port.ports = {EntryFor(empty->Path())};
            if (secondListed) port.ports.push_back(EntryFor(good->Path()));
        });
        controller.ToggleEsc();
        const auto tick = [&] {
            controller.Poll();
            controller.UpdatePrompt();
        };
        tick();  // opens the empty link
        ASSERT_EQ(controller.state.load(), LinkState::UsbConnected);
        EXPECT_EQ(host.Lamps(), "on/off/off");
        const int paints = host.lampPaints;
        secondListed = true;
        tick();
        tick();  // two heartbeats unanswered: the port stays open
        EXPECT_EQ(empty->Record().received, (std::vector<std::uint8_t>{0xD5, 0xD5}));
        EXPECT_TRUE(good->Record().received.empty());
        tick();  // the third: the empty link is closed and the next one opened in its place
        EXPECT_EQ(controller.state.load(), LinkState::UsbConnected);
        EXPECT_TRUE(controller.port.IsOpen());
        EXPECT_EQ(controller.CandidateCount(), 2u);
        EXPECT_EQ(host.lampPaints, paints) << "the USB lamp never went off";
        EXPECT_TRUE(good->Record().received.empty()) << "the tick that opens a link sends nothing";
        tick();
        EXPECT_EQ(controller.state.load(), LinkState::DeviceConnected);
        EXPECT_EQ(host.Lamps(), "on/on/off");
        EXPECT_EQ(page.escFirmwareName, "Vextor_V1.4");
        for (int i = 0; i < 4; ++i) tick();
        EXPECT_EQ(controller.state.load(), LinkState::DeviceConnected);
        EXPECT_EQ(empty->Record().received, (std::vector<std::uint8_t>{0xD5, 0xD5, 0xD5})) << "closed for good";
        EXPECT_EQ(good->Record().Requests(SimExchange::EscHeartbeat), 5u);
    }
}

// Two empty adapters: each is given three heartbeats in turn, round and round, and the USB
// lamp stays on all along. A single empty adapter is kept open, as it always was.
TEST(SeveralAdapters, EmptyLinksTakeTurnsAndALoneOneIsKept)
{
    const auto a = StartSim(SimDevice::None);
    const auto b = StartSim(SimDevice::None);
    std::vector<std::string> listed = {a->Path(), b->Path()};
    RecordingLinkView host;
    FirmwarePageData page;
    LinkController controller(host, page, [&](LinkPort& port) {
        port.ports.clear();
        for (const std::string& path : listed) port.ports.push_back(EntryFor(path));
    });
    controller.ToggleProgramCard();
    // Nothing answers there: every byte received is a heartbeat.
    const auto heartbeats = [](const DeviceSimulator& sim) { return sim.Record().received.size(); };
    controller.Poll();  // opens a
    const int paints = host.lampPaints;
    const std::size_t expected[][2] = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {6, 4}};
    for (const auto& counts : expected) {
        controller.Poll();
        EXPECT_EQ(controller.state.load(), LinkState::UsbConnected);
        EXPECT_EQ(heartbeats(*a), counts[0]);
        EXPECT_EQ(heartbeats(*b), counts[1]);
    }
    EXPECT_EQ(host.lampPaints, paints);
    EXPECT_EQ(host.Lamps(), "on/off/off");

    // b goes from the list: the one left is kept however long its device is silent.
    listed = {b->Path()};
    for (int i = 0; i < 8; ++i) controller.Poll();
    EXPECT_EQ(heartbeats(*b), 12u);
    EXPECT_EQ(heartbeats(*a), 6u);
    EXPECT_EQ(controller.CandidateCount(), 1u);
    EXPECT_EQ(host.lampPaints, paints);
}

TEST(SeveralAdapters, TheSearchGoesRoundAndRound)
{
    // Two working adapters: after the one in use goes away, the search starts at the next
    // one, and after that at the first again.
    const auto a = StartSim(SimDevice::Esc);
    const auto b = StartSim(SimDevice::ProgramCard);
    RecordingLinkView host;
    FirmwarePageData page;
    LinkController controller(host, page, [&](LinkPort& port) { port.ports = {EntryFor(a->Path()), EntryFor(b->Path())}; });
    controller.ToggleProgramCard();
    // a is opened first, but no card answers there (it is an ESC): the port stays open.
    controller.Poll();
    controller.Poll();
    EXPECT_EQ(controller.state.load(), LinkState::UsbConnected);
    // a goes away: the next search takes b, where the card is.
    a->Unplug();
    EXPECT_GT(TicksUntilIdentified(controller, 6), 0);
    EXPECT_FALSE(page.cardFirmwareName.empty());
}

TEST(SeveralAdapters, OneAdapterIsFoundAsBeforeAndTheReasonIsKeptWhileItCannotBeOpened)
{
    const auto sim = StartSim(SimDevice::Esc);
    RecordingLinkView host;
    FirmwarePageData page;
    LinkController controller(host, page, [&](LinkPort& port) { port.ports = {EntryFor(sim->Path())}; });
    controller.ToggleEsc();
    {
        PortHolder holder(sim->Path());
        controller.Poll();
        EXPECT_EQ(controller.state.load(), LinkState::Disconnected);
        EXPECT_EQ(controller.LastOpenFailure().failure, SerialLine::OpenFailure::Busy);
        const std::string problem = controller.LinkProblem();
        EXPECT_EQ(problem.rfind("cannot open " + sim->Path() + ": it is in use by ", 0), 0u) << problem;
    }
    EXPECT_EQ(TicksUntilIdentified(controller, 4), 2);
    EXPECT_EQ(controller.LastOpenFailure().failure, SerialLine::OpenFailure::None);
    EXPECT_EQ(controller.LinkProblem(), "");
}
