// The link controller against the simulated USB Link on a pseudo-terminal, driven by
// calling its tick directly: every transition of its state table with the lamps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "firmware/DeviceTable.h"
#include "link/LinkController.h"
#include "link/SerialPortEnumeration.h"
#include "platform/ExtraPorts.h"
#include "sim/DeviceSimulator.h"
#include "unit/link/RecordingLinkView.h"

namespace {

// Steps a link controller by hand, with no timer or window, and follows it through searching,
// opening, identifying and losing a link. Its port list comes from a callback that the tests
// control, while the bytes travel over a real pseudo-terminal to the simulator. One tick opens the
// link and goes from Disconnected to UsbConnected; the next sends a heartbeat and, if that is
// answered well, the identity query that leads to DeviceConnected. The tests rely on this exact
// count of ticks. They compare the state, the lamps (USB, ESC, card), the firmware names and the
// bytes the simulator received.
constexpr const char* kLinkIds = "extra#vid_10c4&pid_ea60#";

// Leaves everything but the device at its default: no faults, and an identity that reads
// "Vextor_V1.4" for an ESC and "VELDO KVR V1.30" for a card.
SimSettings Device(SimDevice device)
{
    SimSettings settings;
    settings.device = device;
    return settings;
}

// Throws instead of returning null, so callers may use the result unchecked; GoogleTest reports
// the exception as a failure of the running test.
std::unique_ptr<DeviceSimulator> StartSim(SimSettings settings)
{
    auto sim = std::make_unique<DeviceSimulator>(settings);
    if (!sim->Start()) throw std::runtime_error("no pseudo-terminal for the simulator");
    return sim;
}

// For /dev/pts/3 this gives the id "extra#vid_10c4&pid_ea60#/dev/pts/3" and the name "Extra serial
// port (/dev/pts/3)". Both count: the ids mark the entry as a link, and the controller skips a
// name whose parenthesis is not closed.
SSerInfo EntryFor(const DeviceSimulator& sim, const std::string& ids = kLinkIds)
{
    return SSerInfo{ids + sim.Path(), "Extra serial port (" + sim.Path() + ")"};
}

class SimControllerTest : public ::testing::Test {
protected:
    // Starts the simulator; the port list then holds its entry unless a test sets `listing`.
    void Start(SimSettings settings) { sim = StartSim(settings); }

    // While no device type is chosen, each call records one prompt in the view, dim and bright by
    // turns.
    void Tick()
    {
        controller.Poll();
        controller.UpdatePrompt();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i) Tick();
    }
    // Expects the item to be unchecked, since the toggles would otherwise switch it off. The first
    // tick opens the link and the second identifies the device. A failed ASSERT returns from this
    // helper only, not from the test that called it.
    void Connect(DeviceMenuItem command)
    {
        if (command == DeviceMenuItem::Esc) controller.ToggleEsc();
        if (command == DeviceMenuItem::ProgramCard) controller.ToggleProgramCard();
        if (command == DeviceMenuItem::FixMode) controller.ToggleFixMode();
        Tick();
        ASSERT_EQ(controller.state, LinkState::UsbConnected);
        Tick();
        ASSERT_EQ(controller.state, LinkState::DeviceConnected);
    }
    // Replaces the whole fault, so passing {} makes the simulator answer normally again. It may be
    // called while the link is open.
    void SetFault(SimExchange exchange, SimFault fault)
    {
        sim->UpdateSettings([&](SimSettings& s) { s.Fault(exchange) = fault; });
    }
    // Counts from the start of the simulator; unplugging and replugging does not set the count
    // back.
    std::uint32_t Requests(SimExchange exchange) const { return sim->Record().Requests(exchange); }

    std::unique_ptr<DeviceSimulator> sim;  // outlives the controller and its port
    RecordingLinkView host;
    DeviceTable page;
    int refreshes = 0;
    int enumerations = 0;
    std::function<SSerInfoList()> listing;
    bool enumerationFails = false;
    LinkController controller{host, page.identity, [this](SSerInfoList& ports) {
                                  ++enumerations;
                                  ports = listing ? listing() : SSerInfoList{EntryFor(*sim)};
                                  if (enumerationFails)
                                      throw SerialPortEnumerationError("Could not get OS version. (err=1)");
                              }};

    void SetUp() override
    {
        page.refresh = [this] { ++refreshes; };
    }
};

TEST_F(SimControllerTest, EscIsFoundThenIdentifiedThenOnlyHeartbeats)
{
    Start(Device(SimDevice::Esc));
    controller.ToggleEsc();

    Tick();  // the search opens the link; no heartbeat yet
    EXPECT_EQ(controller.state, LinkState::UsbConnected);
    EXPECT_TRUE(controller.port.IsOpen());
    EXPECT_EQ(host.Lamps(), "on/off/off");
    EXPECT_TRUE(sim->Record().received.empty());

    Tick();  // heartbeat 0xD5 -> 0x26, identity 0xD7
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(host.Lamps(), "on/on/off");
    EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
    EXPECT_EQ(page.cardFirmwareName(), "");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(sim->Record().received, (std::vector<std::uint8_t>{0xD5, 0xD7}));

    const int paints = host.lampPaints;
    Ticks(3);  // nothing but the heartbeat
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(Requests(SimExchange::EscHeartbeat), 4u);
    EXPECT_EQ(Requests(SimExchange::Identity), 1u);
    EXPECT_EQ(host.lampPaints, paints);
    EXPECT_EQ(enumerations, 1);
}

// Without a chosen device type a tick only blinks the prompt, beginning dim. The port must stay
// free for other programs, so not even the port list is read.
TEST_F(SimControllerTest, WithoutADeviceTypeThePluggedLinkIsNeitherSearchedNorOpened)
{
    Start(Device(SimDevice::Esc));
    Ticks(3);
    EXPECT_EQ(enumerations, 0);
    EXPECT_FALSE(controller.port.IsOpen());
    EXPECT_TRUE(sim->Record().received.empty());
    EXPECT_EQ(host.prompts, (std::vector<bool>{kPromptDim, kPromptBright, kPromptDim}));
}

// Replies that mean "no device": the port stays open, the state UsbConnected.
TEST_F(SimControllerTest, MissingWrongLateOrShortRepliesCountAsNoDevice)
{
    struct Case {
        const char* what;
        DeviceMenuItem command;
        SimDevice device;
        SimExchange exchange;
        SimFault fault;
    };
    const Case cases[] = {
        {"ESC silent", DeviceMenuItem::Esc, SimDevice::Esc, SimExchange::EscHeartbeat, {SimFaultKind::Silent}},
        {"ESC answers 0x27",
         DeviceMenuItem::Esc,
         SimDevice::Esc,
         SimExchange::EscHeartbeat,
         {SimFaultKind::WrongReply, {0x27}}},
        {"ESC answers late",
         DeviceMenuItem::Esc,
         SimDevice::Esc,
         SimExchange::EscHeartbeat,
         {SimFaultKind::LateReply, {}, 150}},
        {"fix mode answered with 0x26",
         DeviceMenuItem::FixMode,
         SimDevice::Esc,
         SimExchange::EscStep1,
         {SimFaultKind::WrongReply, {0x26}}},
        {"fix mode silent", DeviceMenuItem::FixMode, SimDevice::Esc, SimExchange::EscStep1, {SimFaultKind::Silent}},
        {"card answers one byte",
         DeviceMenuItem::ProgramCard,
         SimDevice::ProgramCard,
         SimExchange::CardHeartbeat,
         {SimFaultKind::ShortReply}},
        {"card answers 0xD6 0x42",
         DeviceMenuItem::ProgramCard,
         SimDevice::ProgramCard,
         SimExchange::CardHeartbeat,
         {SimFaultKind::WrongReply, {0xD6, 0x42}}},
        {"card answers 0xD7 0x41",
         DeviceMenuItem::ProgramCard,
         SimDevice::ProgramCard,
         SimExchange::CardHeartbeat,
         {SimFaultKind::WrongReply, {0xD7, 0x41}}},
        {"card answers late",
         DeviceMenuItem::ProgramCard,
         SimDevice::ProgramCard,
         SimExchange::CardHeartbeat,
         {SimFaultKind::LateReply, {}, 300}},
        {"an ESC does not answer the card's heartbeat",
         DeviceMenuItem::ProgramCard,
         SimDevice::Esc,
         SimExchange::CardHeartbeat,
         {}},
        {"a fix-only ESC does not answer 0xD5",
         DeviceMenuItem::Esc,
         SimDevice::EscFixOnly,
         SimExchange::EscHeartbeat,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingLinkView caseHost;
        DeviceTable casePage;
        SimSettings settings = Device(c.device);
        settings.Fault(c.exchange) = c.fault;
        auto caseSim = StartSim(settings);
        LinkController c2(caseHost, casePage.identity, [&](SSerInfoList& ports) { ports = {EntryFor(*caseSim)}; });
        if (c.command == DeviceMenuItem::Esc) c2.ToggleEsc();
        if (c.command == DeviceMenuItem::FixMode) c2.ToggleFixMode();
        if (c.command == DeviceMenuItem::ProgramCard) c2.ToggleProgramCard();
        // A late reply would land in an immediately following tick's read (real ticks
        // are 500 ms apart and purge it), so late cases get one heartbeat only.
        const int ticks = c.fault.kind == SimFaultKind::LateReply ? 2 : 3;
        for (int tick = 0; tick < ticks; ++tick) c2.Poll();
        EXPECT_EQ(c2.state, LinkState::UsbConnected);
        EXPECT_TRUE(c2.port.IsOpen());
        EXPECT_EQ(caseHost.Lamps(), "on/off/off");
        EXPECT_EQ(caseSim->Record().Requests(SimExchange::Identity), 0u);
        EXPECT_EQ(casePage.escFirmwareName(), "");
        EXPECT_EQ(casePage.cardFirmwareName(), "");
    }
}

TEST_F(SimControllerTest, FixModeIdentifiesWithOnlyTheFixHeartbeat)
{
    Start(Device(SimDevice::EscFixOnly));
    Connect(DeviceMenuItem::FixMode);
    EXPECT_EQ(host.Lamps(), "on/on/off");
    EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
    const auto received = sim->Record().received;
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0xD6, 0xD7}));
}

TEST_F(SimControllerTest, ProgramCardIsIdentifiedWithItsLamp)
{
    SimSettings settings = Device(SimDevice::ProgramCard);
    settings.identity = {0, 0, 0, 0, 0x85, 0, 0};
    Start(settings);
    page.escFirmwareName() = "earlier ESC";
    Connect(DeviceMenuItem::ProgramCard);
    EXPECT_EQ(host.Lamps(), "on/off/on");
    EXPECT_EQ(page.cardFirmwareName(), "VELDO KVR V1.31");
    EXPECT_EQ(page.escFirmwareName(), "earlier ESC");
    EXPECT_EQ(sim->Record().received, (std::vector<std::uint8_t>{0xD4, 0xD7}));
}

TEST_F(SimControllerTest, DeviceThatStopsAnsweringLeavesOnlyTheUsbLampAndItsName)
{
    Start(Device(SimDevice::Esc));
    Connect(DeviceMenuItem::Esc);
    SetFault(SimExchange::EscHeartbeat, {SimFaultKind::Silent});
    Tick();
    EXPECT_EQ(controller.state, LinkState::UsbConnected);
    EXPECT_EQ(host.Lamps(), "on/off/off");
    EXPECT_TRUE(controller.port.IsOpen());
    EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");

    SetFault(SimExchange::EscHeartbeat, {});  // it answers again: identified anew
    Tick();
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(host.Lamps(), "on/on/off");
    EXPECT_EQ(Requests(SimExchange::Identity), 2u);
}

TEST_F(SimControllerTest, FailingIdentityKeepsUsbConnectedAndRepeatsHeartbeatAndQuery)
{
    SimSettings settings = Device(SimDevice::Esc);
    settings.Fault(SimExchange::Identity) = {SimFaultKind::ShortReply};
    Start(settings);
    controller.ToggleEsc();
    Ticks(4);  // open, then three heartbeats each followed by a failing query
    EXPECT_EQ(controller.state, LinkState::UsbConnected);
    EXPECT_EQ(host.Lamps(), "on/off/off");
    EXPECT_EQ(Requests(SimExchange::EscHeartbeat), 3u);
    EXPECT_EQ(Requests(SimExchange::Identity), 3u);
    EXPECT_EQ(page.escFirmwareName(), "");
    EXPECT_EQ(refreshes, 0);

    SetFault(SimExchange::Identity, {SimFaultKind::Silent});
    Tick();
    EXPECT_EQ(controller.state, LinkState::UsbConnected);

    SetFault(SimExchange::Identity, {});
    Tick();
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
}

TEST_F(SimControllerTest, ReidentifyAfterAnUpdateShowsTheNewIdentity)
{
    Start(Device(SimDevice::Esc));
    Connect(DeviceMenuItem::Esc);
    sim->UpdateSettings([](SimSettings& s) { s.identity = {13, 0x40, 0x83, 4, 0, 0, 0}; });
    Tick();  // connected and not asked to identify again: the old name stays
    EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
    EXPECT_EQ(Requests(SimExchange::Identity), 1u);

    // An identity query that fails keeps the request and the state.
    controller.reidentify = 1;
    SetFault(SimExchange::Identity, {SimFaultKind::Silent});
    Tick();
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(controller.reidentify, 1);
    EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");

    SetFault(SimExchange::Identity, {});
    Tick();
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(controller.reidentify, 0);
    EXPECT_EQ(page.escFirmwareName(), "Cirrel_V1.4-2");
    EXPECT_EQ(host.Lamps(), "on/on/off");
}

// With the link gone the heartbeat cannot be sent or echoed, so this one tick closes the port and
// puts out all three lamps, without passing through UsbConnected.
TEST_F(SimControllerTest, UnpluggedLinkIsClosedWithAllLampsOffAndFoundAgain)
{
    Start(Device(SimDevice::Esc));
    Connect(DeviceMenuItem::Esc);
    sim->Unplug();
    Tick();
    EXPECT_EQ(controller.state, LinkState::Disconnected);
    EXPECT_FALSE(controller.port.IsOpen());
    EXPECT_EQ(host.Lamps(), "off/off/off");

    // Taken after the tick that noticed the loss, so the difference counts only the searches of
    // the two ticks that follow.
    const int before = enumerations;
    Ticks(2);  // searched on every tick, nothing to open
    EXPECT_EQ(enumerations, before + 2);
    EXPECT_EQ(controller.state, LinkState::Disconnected);

    // The list entry is made from the simulator's path at each search, so the replugged link is
    // found under whatever path it then has.
    ASSERT_TRUE(sim->Replug());
    Tick();
    EXPECT_EQ(controller.state, LinkState::UsbConnected);
    EXPECT_EQ(host.Lamps(), "on/off/off");
    Tick();
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(host.Lamps(), "on/on/off");
    // One query before the unplugging and one after it: a link that was lost is identified afresh.
    EXPECT_EQ(sim->Record().Requests(SimExchange::Identity), 2u);
}

// The link echoes each byte itself, whatever is behind it. A missing reply therefore means no
// device and keeps the port open, while a missing echo means the link is gone and closes it.
TEST_F(SimControllerTest, LinkThatStopsEchoingIsClosedFromUsbConnected)
{
    Start(Device(SimDevice::None));  // the link alone: heartbeats go unanswered
    controller.ToggleEsc();
    Ticks(2);
    EXPECT_EQ(controller.state, LinkState::UsbConnected);
    EXPECT_EQ(host.Lamps(), "on/off/off");

    sim->UpdateSettings([](SimSettings& s) { s.echo = false; });
    Tick();  // the echo of the heartbeat never comes
    EXPECT_EQ(controller.state, LinkState::Disconnected);
    EXPECT_FALSE(controller.port.IsOpen());
    EXPECT_EQ(host.Lamps(), "off/off/off");
    // The echo is still switched off, yet the link opens, because the tick that opens it sends no
    // heartbeat.
    Tick();  // searched and opened again
    EXPECT_EQ(controller.state, LinkState::UsbConnected);
}

TEST_F(SimControllerTest, PortClosedByAnUpdateFailsTheNextHeartbeat)
{
    Start(Device(SimDevice::ProgramCard));
    Connect(DeviceMenuItem::ProgramCard);
    controller.port.Close();  // as an update procedure may do after a failed transfer
    // The controller does not reopen the port within this tick: the heartbeat fails first, and the
    // usual two ticks of opening and identifying follow.
    Tick();
    EXPECT_EQ(controller.state, LinkState::Disconnected);
    EXPECT_EQ(host.Lamps(), "off/off/off");
    Ticks(2);
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(host.Lamps(), "on/off/on");
}

TEST_F(SimControllerTest, LinkIdsAtPositionZeroAndNamesWithoutParenthesisAreSkipped)
{
    Start(Device(SimDevice::Esc));
    auto second = StartSim(Device(SimDevice::Esc));
    const std::string path = sim->Path();
    listing = [&] {
        return SSerInfoList{
            SSerInfo{"vid_10c4&pid_ea60#" + path, "Extra serial port (" + path + ")"},  // ids at position 0
            SSerInfo{kLinkIds + path, "Extra serial port (" + path},                    // no ")"
            SSerInfo{kLinkIds + path, "USB Link (COM" + path + "))"},                   // "COM..." is no path
            SSerInfo{"usb#vid_0403&pid_6001#" + path, "Other (" + path + ")"},          // not the link's ids
        };
    };
    controller.ToggleEsc();
    Ticks(3);
    EXPECT_EQ(enumerations, 3);
    EXPECT_EQ(controller.state, LinkState::Disconnected);
    EXPECT_EQ(host.lampPaints, 0);

    // The second id, after position 0, is taken.
    listing = [&] {
        return SSerInfoList{
            SSerInfo{"vid_10c4&pid_ea60#x", "Extra serial port (" + path + ")"},
            SSerInfo{"extra#vid_10c8&pid_ea61#" + second->Path(), "Extra serial port (" + second->Path() + ")"}};
    };
    Ticks(2);
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_TRUE(sim->Record().received.empty());
    EXPECT_EQ(second->Record().Requests(SimExchange::Identity), 1u);
}

TEST_F(SimControllerTest, PortTakenByAnotherProgramIsSkippedForTheNextLink)
{
    Start(Device(SimDevice::Esc));
    auto second = StartSim(Device(SimDevice::ProgramCard));
    LinkPort other;
    ASSERT_TRUE(other.Open(sim->Path()));
    listing = [&] { return SSerInfoList{EntryFor(*sim), EntryFor(*second)}; };
    Connect(DeviceMenuItem::ProgramCard);
    EXPECT_EQ(page.cardFirmwareName(), "VELDO KVR V1.30");
    EXPECT_EQ(second->Record().Requests(SimExchange::CardHeartbeat), 1u);
}

// The exception must not leave Poll. The controller treats it as an empty list and searches again
// on the next tick.
TEST_F(SimControllerTest, FailingEnumerationFindsNothingUntilItWorksAgain)
{
    Start(Device(SimDevice::Esc));
    enumerationFails = true;  // the list holds the link, but the enumeration raised
    controller.ToggleEsc();
    Ticks(2);
    EXPECT_EQ(enumerations, 2);
    EXPECT_EQ(controller.state, LinkState::Disconnected);
    EXPECT_FALSE(controller.port.IsOpen());
    enumerationFails = false;
    Tick();
    EXPECT_EQ(controller.state, LinkState::UsbConnected);
}

TEST_F(SimControllerTest, SwitchingDeviceTypesWhileConnected)
{
    Start(Device(SimDevice::Esc));
    Connect(DeviceMenuItem::Esc);

    // Esc -> Fix Mode -> Esc: the new heartbeats are answered, no new identity query.
    controller.ToggleFixMode();
    Tick();
    controller.ToggleEsc();
    Tick();
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(Requests(SimExchange::EscStep1), 1u);
    EXPECT_EQ(Requests(SimExchange::Identity), 1u);

    // Esc -> Program Card: the ESC lamp stays on until the card heartbeat goes unanswered.
    controller.ToggleProgramCard();
    EXPECT_EQ(host.Lamps(), "on/on/off");
    Tick();
    EXPECT_EQ(controller.state, LinkState::UsbConnected);
    EXPECT_EQ(host.Lamps(), "on/off/off");

    // A program card behind the link: its lamp comes on after a good reply and identity.
    sim->UpdateSettings([](SimSettings& s) { s.device = SimDevice::ProgramCard; });
    Tick();
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(host.Lamps(), "on/off/on");
    EXPECT_EQ(page.cardFirmwareName(), "VELDO KVR V1.30");
    EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
}

TEST_F(SimControllerTest, UncheckingEscKeepsPollingTheEsc)
{
    Start(Device(SimDevice::Esc));
    Connect(DeviceMenuItem::Esc);
    controller.ToggleEsc();  // unchecked
    EXPECT_EQ(controller.mode, LinkMode::Esc);
    EXPECT_FALSE(host.deviceChosen);
    const auto heartbeats = Requests(SimExchange::EscHeartbeat);
    SetFault(SimExchange::EscHeartbeat, {SimFaultKind::Silent});
    Tick();
    EXPECT_EQ(Requests(SimExchange::EscHeartbeat), heartbeats + 1);
    EXPECT_EQ(host.Lamps(), "on/off/off");
    EXPECT_EQ(host.prompts.back(), kPromptDim);
}

TEST_F(SimControllerTest, UncheckingProgramCardStopsPollingAndLeavesPortAndLamps)
{
    Start(Device(SimDevice::ProgramCard));
    Connect(DeviceMenuItem::ProgramCard);
    controller.ToggleProgramCard();  // unchecked: mode None
    // Taken after the unchecking, so any byte sent by the next two ticks would change the size.
    const auto received = sim->Record().received.size();
    Ticks(2);
    EXPECT_EQ(sim->Record().received.size(), received);
    EXPECT_TRUE(controller.port.IsOpen());
    // Without heartbeats nothing can show that the card is gone, so the state and lamps keep what
    // was last known.
    EXPECT_EQ(controller.state, LinkState::DeviceConnected);
    EXPECT_EQ(host.Lamps(), "on/off/on");
    const std::vector<int> lastTwo(host.prompts.end() - 2, host.prompts.end());
    EXPECT_EQ(lastTwo, (std::vector<int>{kPromptBright, kPromptDim}));
}

TEST(ProductionEnumeration, FindsTheSimulatorThroughExtraPorts)
{
    auto sim = StartSim(Device(SimDevice::Esc));
    setenv(kExtraPortsVariable, ("/nonexistent/veldo;" + sim->Path()).c_str(), 1);
    RecordingLinkView host;
    DeviceTable page;
    {
        LinkController controller(host, page.identity);
        controller.ToggleEsc();
        controller.Poll();
        controller.Poll();
        EXPECT_EQ(controller.state, LinkState::DeviceConnected);
        EXPECT_EQ(page.escFirmwareName(), "Vextor_V1.4");
        EXPECT_EQ(controller.Ports().back().devicePath, std::string(kLinkIds) + sim->Path());
    }
    unsetenv(kExtraPortsVariable);
}

}  // namespace
