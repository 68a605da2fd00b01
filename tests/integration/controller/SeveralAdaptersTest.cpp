// More than one port carries the link's ids (another board with the same USB bridge, a
// second adapter): one that cannot be opened or never echoes must not keep the controller
// from the device behind another. Driven by calling the controller's tick directly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
