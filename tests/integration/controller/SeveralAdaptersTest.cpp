// More than one port carries the link's ids (another board with the same USB bridge, a
// second adapter): one that cannot be opened, never echoes, or echoes with no device behind
// it must not keep the controller from the device behind another. Driven by calling the
// controller's tick directly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

#include "firmware/DeviceTable.h"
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
        DeviceTable page;
        LinkController controller(host, page.identity, [&](SSerInfoList& ports) {
            ports = {EntryFor(firstPath), EntryFor(good->Path())};
        });
        controller.ToggleEsc();
        EXPECT_GT(TicksUntilIdentified(controller, 8), 0);
        EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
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
        DeviceTable page;
        LinkController controller(host, page.identity, [&](SSerInfoList& ports) {
            ports = {EntryFor(empty->Path())};
            if (secondListed) ports.push_back(EntryFor(good->Path()));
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
        EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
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
    DeviceTable page;
    LinkController controller(host, page.identity, [&](SSerInfoList& ports) {
        ports.clear();
        for (const std::string& path : listed) ports.push_back(EntryFor(path));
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
    DeviceTable page;
    LinkController controller(host, page.identity, [&](SSerInfoList& ports) {
        ports = {EntryFor(a->Path()), EntryFor(b->Path())};
    });
    controller.ToggleProgramCard();
    // a is opened first, but no card answers there (it is an ESC): the port stays open.
    controller.Poll();
    controller.Poll();
    EXPECT_EQ(controller.state.load(), LinkState::UsbConnected);
    // a goes away: the next search takes b, where the card is.
    a->Unplug();
    EXPECT_GT(TicksUntilIdentified(controller, 6), 0);
    EXPECT_FALSE(page.cardFirmwareName().empty());
}

TEST(SeveralAdapters, OneAdapterIsFoundAsBeforeAndTheReasonIsKeptWhileItCannotBeOpened)
{
    const auto sim = StartSim(SimDevice::Esc);
    RecordingLinkView host;
    DeviceTable page;
    LinkController controller(host, page.identity, [&](SSerInfoList& ports) { ports = {EntryFor(sim->Path())}; });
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

namespace {

constexpr std::array<std::uint8_t, 7> kV15 = {0x0B, 0x40, 0x81, 0x05, 0x00, 0x03, 0x00};
constexpr std::array<std::uint8_t, 7> kOtherEsc = {0x0B, 0x40, 0x82, 0x04, 0x00, 0x03, 0x00};  // 9KV2_Vextor_V1.4R

}  // namespace

// After an update the device is identified again on the port that was flashed. A silent
// ESC there (one that needs a power cycle) keeps that port open, however many heartbeats
// go unanswered; the ESC behind the other link is never asked, and the flashed one is
// identified with its new firmware once it answers. When the flashed link goes away, the
// re-identification is given up: the device found on the other link is a device newly
// found, not the updated one.
TEST(SeveralAdapters, AfterAnUpdateTheFlashedLinkIsNotLeftForAnother)
{
    for (const bool flashedLinkGoes : {false, true}) {
        SCOPED_TRACE(flashedLinkGoes ? "the flashed link goes away" : "the flashed ESC is silent, then answers");
        const auto flashed = StartSim(SimDevice::Esc);
        SimSettings otherSettings;
        otherSettings.identity = kOtherEsc;
        DeviceSimulator other(otherSettings);
        ASSERT_TRUE(other.Start());
        const std::string flashedPath = flashed->Path();
        RecordingLinkView host;
        DeviceTable page;
        LinkController controller(host, page.identity, [&](SSerInfoList& ports) {
            ports = {EntryFor(flashedPath), EntryFor(other.Path())};
        });
        controller.ToggleEsc();
        ASSERT_EQ(TicksUntilIdentified(controller, 2), 2);
        ASSERT_EQ(page.escFirmwareName(), "Vextor_V1.4");

        // What the update leaves behind: new firmware in a silent ESC, and the request.
        flashed->UpdateSettings([](SimSettings& s) {
            s.identity = kV15;
            s.Fault(SimExchange::EscHeartbeat) = {.kind = SimFaultKind::Silent};
        });
        controller.reidentify = 1;
        if (!flashedLinkGoes) {
            for (int i = 0; i < 4 * LinkSearch::kSilentHeartbeatsBeforeNextLink; ++i) controller.Poll();
            EXPECT_EQ(controller.state.load(), LinkState::UsbConnected);
            EXPECT_EQ(flashed->Record().Requests(SimExchange::EscHeartbeat), 13u);
            EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
            // Powered again: it answers, and is identified with what it now holds.
            flashed->UpdateSettings([](SimSettings& s) { s.Fault(SimExchange::EscHeartbeat) = {}; });
            controller.Poll();
            EXPECT_EQ(controller.state.load(), LinkState::DeviceConnected);
            EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.5");
            EXPECT_EQ(controller.reidentify.load(), 0);
            EXPECT_FALSE(controller.ReidentificationLost());
            EXPECT_EQ(other.Record().received, std::vector<std::uint8_t>{});
        } else {
            flashed->Unplug();
            controller.Poll();  // the heartbeat fails: closed
            EXPECT_EQ(controller.state.load(), LinkState::Disconnected);
            EXPECT_FALSE(controller.ReidentificationLost());
            controller.Poll();  // the flashed port does not open again: given up, the other opened
            EXPECT_TRUE(controller.ReidentificationLost());
            EXPECT_EQ(controller.reidentify.load(), 0);
            EXPECT_EQ(controller.state.load(), LinkState::UsbConnected);
            controller.Poll();
            EXPECT_EQ(controller.state.load(), LinkState::DeviceConnected);
            EXPECT_EQ(page.escFirmwareName(), "9KV2_Vextor_V1.4R");
            EXPECT_TRUE(controller.ReidentificationLost()) << "until the next update asks again";
        }
    }
}

// A port whose echo is not the byte sent is another board with the same bridge: closed
// after its first heartbeat, sent nothing more, and left alone by the search for 30 s,
// then for 60 s after its next wrong echo; the good link beside it is found meanwhile.
// Once it echoes right it is a link again, with no time left to wait. The clock is the
// test's own.
TEST(SeveralAdapters, APortThatEchoesWrongIsClosedAndLeftAlone)
{
    struct Case {
        const char* what;
        SimDevice device;
        SimExchange heartbeat;
        void (LinkController::*choose)();
    };
    const Case cases[] = {
        {"esc", SimDevice::Esc, SimExchange::EscHeartbeat, &LinkController::ToggleEsc},
        {"fix mode", SimDevice::Esc, SimExchange::EscStep1, &LinkController::ToggleFixMode},
        {"program card", SimDevice::ProgramCard, SimExchange::CardHeartbeat, &LinkController::ToggleProgramCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimSettings wrongSettings;
        wrongSettings.device = c.device;
        wrongSettings.Fault(c.heartbeat) = {.kind = SimFaultKind::WrongEcho};  // every heartbeat's echo inverted
        DeviceSimulator wrong(wrongSettings);
        ASSERT_TRUE(wrong.Start());
        const auto good = StartSim(c.device);
        std::uint64_t now = 1000000;
        RecordingLinkView host;
        DeviceTable page;
        LinkController controller(
            host, page.identity,
            [&](SSerInfoList& ports) {
                ports = {EntryFor(wrong.Path()), EntryFor(good->Path())};
            },
            [&] { return now; });
        (controller.*c.choose)();
        const auto bytesTo = [](const DeviceSimulator& sim) { return sim.Record().received.size(); };

        controller.Poll();  // opens the wrong one, first in the list
        ASSERT_EQ(controller.state.load(), LinkState::UsbConnected);
        controller.Poll();  // its heartbeat comes back wrong
        EXPECT_EQ(controller.state.load(), LinkState::Disconnected);
        EXPECT_FALSE(controller.port.IsOpen());
        EXPECT_EQ(bytesTo(wrong), 1u);
        EXPECT_EQ(controller.LeftAloneUntil(wrong.Path()), now + LinkSearch::kWrongEchoBackoffMs);
        const std::string problem = controller.LinkProblem();
        EXPECT_EQ(problem.rfind(wrong.Path() + " echoed a byte other than the one sent", 0), 0u) << problem;
        EXPECT_NE(problem.find("left alone for 30 s more"), std::string::npos) << problem;
        EXPECT_EQ(TicksUntilIdentified(controller, 2), 2) << "the good link beside it";

        // The good link's device falls silent: the search goes round, but not to the wrong one.
        good->UpdateSettings([&](SimSettings& s) { s.Fault(c.heartbeat) = {.kind = SimFaultKind::Silent}; });
        for (int i = 0; i < 5 * LinkSearch::kSilentHeartbeatsBeforeNextLink; ++i) controller.Poll();
        EXPECT_EQ(bytesTo(wrong), 1u) << "opened again within its 30 s";
        EXPECT_EQ(controller.state.load(), LinkState::UsbConnected);

        // 30 s later it is tried again, on the next turn round, and left alone twice as long.
        now += LinkSearch::kWrongEchoBackoffMs;
        EXPECT_EQ(controller.LeftAloneUntil(wrong.Path()), 0u);
        for (int i = 0; i < 2 * LinkSearch::kSilentHeartbeatsBeforeNextLink && bytesTo(wrong) < 2; ++i) {
            controller.Poll();
        }
        EXPECT_EQ(bytesTo(wrong), 2u);
        EXPECT_FALSE(controller.port.IsOpen());
        EXPECT_EQ(controller.LeftAloneUntil(wrong.Path()), now + 2 * LinkSearch::kWrongEchoBackoffMs);
        for (int i = 0; i < 5 * LinkSearch::kSilentHeartbeatsBeforeNextLink; ++i) controller.Poll();
        EXPECT_EQ(bytesTo(wrong), 2u) << "opened again within its 60 s";

        // It echoes right from now on: after its 60 s it is taken and its device identified.
        wrong.UpdateSettings([&](SimSettings& s) { s.Fault(c.heartbeat) = {}; });
        now += 2 * LinkSearch::kWrongEchoBackoffMs;
        EXPECT_GT(TicksUntilIdentified(controller, 2 * LinkSearch::kSilentHeartbeatsBeforeNextLink + 2), 0);
        EXPECT_EQ(controller.LeftAloneUntil(wrong.Path()), 0u);
        EXPECT_EQ(wrong.Record().Requests(SimExchange::Identity), 1u);
        // Its next wrong echo starts from 30 s again.
        wrong.UpdateSettings([&](SimSettings& s) { s.Fault(c.heartbeat) = {.kind = SimFaultKind::WrongEcho}; });
        controller.Poll();
        EXPECT_FALSE(controller.port.IsOpen());
        EXPECT_EQ(controller.LeftAloneUntil(wrong.Path()), now + LinkSearch::kWrongEchoBackoffMs);
    }
}

// A port that keeps echoing wrong is left alone twice as long each time, up to 4 min.
TEST(SeveralAdapters, TheTimeLeftAloneDoublesUpToFourMinutes)
{
    SimSettings settings;
    settings.Fault(SimExchange::EscHeartbeat) = {.kind = SimFaultKind::WrongEcho};
    DeviceSimulator wrong(settings);
    ASSERT_TRUE(wrong.Start());
    std::uint64_t now = 5000;
    RecordingLinkView host;
    DeviceTable page;
    LinkController controller(
        host, page.identity, [&](SSerInfoList& ports) { ports = {EntryFor(wrong.Path())}; }, [&] { return now; });
    controller.ToggleEsc();
    const std::uint64_t expectedSeconds[] = {30, 60, 120, 240, 240};
    for (const std::uint64_t seconds : expectedSeconds) {
        controller.Poll();  // opens it
        ASSERT_TRUE(controller.port.IsOpen());
        controller.Poll();  // wrong echo
        EXPECT_FALSE(controller.port.IsOpen());
        const std::uint64_t until = controller.LeftAloneUntil(wrong.Path());
        EXPECT_EQ(until, now + seconds * 1000);
        now = until - 1;
        controller.Poll();
        EXPECT_FALSE(controller.port.IsOpen()) << "a millisecond early";
        now = until;
    }
    EXPECT_EQ(wrong.Record().received.size(), 5u);
}
