// The link controller without a device: its fields, the Device menu commands, the
// prompt, the lamps and the search when nothing (or a failing enumeration) is found.
#include <gtest/gtest.h>

#include <stdexcept>

#include "firmware/DeviceTable.h"
#include "link/LinkController.h"
#include "link/SerialPortEnumeration.h"
#include "unit/link/RecordingLinkView.h"

namespace {

// Drives the link controller with a recording view and a scripted port list, so the menu, prompt,
// lamps and search run with no device attached. The fixture passes the controller a callback in
// place of the system's port listing; tests fill `listed` or `failure` and then read back
// `enumerations`, the public fields and what the view recorded. Menu commands set the mode, the
// mode decides whether Poll searches at all and whether the prompt blinks, and ShowLinkState turns
// state and mode into lamps. The menu table builds a fresh controller for each row, so no row
// inherits another's state.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest()
        : controller(host, page.identity, [this](SSerInfoList& ports) {
              // Counts before it can throw, so failed attempts are counted too. The ports are also
              // handed over first: a failing enumeration leaves a filled list behind, which the
              // controller must not use.
              ++enumerations;
              ports = listed;
              if (!failure.empty()) throw SerialPortEnumerationError(failure);
          })
    {
    }

    RecordingLinkView host;
    DeviceTable page;
    int enumerations = 0;
    SSerInfoList listed;
    std::string failure;
    // Declared last because it is built from `host` and `page` and its callback reads the members
    // above. They are therefore constructed before it and destroyed after it.
    LinkController controller;
};

TEST_F(ControllerTest, StartsWithNothingChosenAndThePortClosed)
{
    EXPECT_EQ(controller.promptDim, 0);
    EXPECT_EQ(controller.fixMode, 0);
    EXPECT_EQ(controller.mode, LinkMode::None);
    EXPECT_EQ(controller.state, LinkState::Disconnected);
    // Equal to `state` from the start, so the lamps are painted only once the state first changes.
    EXPECT_EQ(controller.shownState, LinkState::Disconnected);
    EXPECT_FALSE(controller.port.IsOpen());
    EXPECT_TRUE(controller.Ports().empty());
    EXPECT_EQ(controller.reidentify, 0);
}

TEST_F(ControllerTest, WithoutADeviceTypeNothingIsSearchedAndThePromptBlinks)
{
    // Poll and UpdatePrompt run together, as on a timer tick. Four ticks make two full blinks,
    // which is why `promptDim` is back at 0 below.
    for (int tick = 0; tick < 4; ++tick) {
        controller.Poll();
        controller.UpdatePrompt();
    }
    EXPECT_EQ(enumerations, 0);
    EXPECT_EQ(host.lampPaints, 0);
    EXPECT_EQ(host.prompts, (std::vector<bool>{kPromptDim, kPromptBright, kPromptDim, kPromptBright}));
    EXPECT_EQ(controller.promptDim, 0);
}

TEST_F(ControllerTest, WithADeviceTypeThePromptTurnsDimOnceAndStays)
{
    controller.UpdatePrompt();  // dim
    controller.UpdatePrompt();  // bright
    controller.ToggleEsc();
    // Three ticks add just one entry: the first turns the bright prompt dim, and the other two
    // find it dim already and report nothing.
    for (int tick = 0; tick < 3; ++tick) controller.UpdatePrompt();
    EXPECT_EQ(host.prompts, (std::vector<bool>{kPromptDim, kPromptBright, kPromptDim}));
    controller.ToggleEsc();  // unchecked, but mode stays Esc: the prompt stays dim
    controller.UpdatePrompt();
    EXPECT_EQ(host.prompts.size(), 3u);
    controller.ToggleProgramCard();
    controller.ToggleProgramCard();  // mode None again: blinking resumes
    // The prompt was left dim, so blinking resumes with bright and then dim, giving five entries
    // in all.
    controller.UpdatePrompt();
    controller.UpdatePrompt();
    EXPECT_EQ(host.prompts, (std::vector<bool>{kPromptDim, kPromptBright, kPromptDim, kPromptBright, kPromptDim}));
}

// One Device menu command after another, from the start.
struct MenuCase {
    const char* name;
    // Run in order on one controller, so a row also covers what an earlier command leaves behind.
    std::vector<DeviceMenuItem> commands;
    // Not the same as the menu check: Esc twice clears the check but keeps LinkMode::Esc, while
    // Program Card or Fix Mode twice goes back to None.
    LinkMode mode;
    int fixMode;
    // At most one is set in any row. Fix Mode runs in LinkMode::Esc with `fixMode` 1, yet leaves
    // the Esc item unchecked.
    bool esc, card, fix;    // menu checks afterwards
    // True exactly in the rows where one of the three checks is set.
    bool firmwareSelector;  // the firmware selector enabled afterwards
    bool supportShown;      // the last command dropped a device type
};

// A row per case, to read as a table.
// clang-format off
const MenuCase kMenuCases[] = {
    {"Esc", {DeviceMenuItem::Esc}, LinkMode::Esc, 0, true, false, false, true, false},
    {"Esc twice: unchecked, still polled", {DeviceMenuItem::Esc, DeviceMenuItem::Esc}, LinkMode::Esc, 0, false, false, false, false, true},
    {"Program Card", {DeviceMenuItem::ProgramCard}, LinkMode::ProgramCard, 0, false, true, false, true, false},
    {"Program Card twice", {DeviceMenuItem::ProgramCard, DeviceMenuItem::ProgramCard}, LinkMode::None, 0, false, false, false, false, true},
    {"Fix Mode", {DeviceMenuItem::FixMode}, LinkMode::Esc, 1, false, false, true, true, false},
    {"Fix Mode twice", {DeviceMenuItem::FixMode, DeviceMenuItem::FixMode}, LinkMode::None, 0, false, false, false, false, true},
    {"Esc then Program Card", {DeviceMenuItem::Esc, DeviceMenuItem::ProgramCard}, LinkMode::ProgramCard, 0, false, true, false, true, false},
    {"Program Card then Esc", {DeviceMenuItem::ProgramCard, DeviceMenuItem::Esc}, LinkMode::Esc, 0, true, false, false, true, false},
    {"Esc then Fix Mode", {DeviceMenuItem::Esc, DeviceMenuItem::FixMode}, LinkMode::Esc, 1, false, false, true, true, false},
    {"Fix Mode then Esc", {DeviceMenuItem::FixMode, DeviceMenuItem::Esc}, LinkMode::Esc, 0, true, false, false, true, false},
    {"Fix Mode then Program Card", {DeviceMenuItem::FixMode, DeviceMenuItem::ProgramCard}, LinkMode::ProgramCard, 0, false, true, false, true, false},
    {"Program Card then Fix Mode", {DeviceMenuItem::ProgramCard, DeviceMenuItem::FixMode}, LinkMode::Esc, 1, false, false, true, true, false},
    {"Esc, Esc, Fix Mode", {DeviceMenuItem::Esc, DeviceMenuItem::Esc, DeviceMenuItem::FixMode}, LinkMode::Esc, 1, false, false, true, true, false},
};
// clang-format on

TEST(ControllerMenu, CommandsSetModeChecksSelectorsPagesAndTimer)
{
    for (const MenuCase& c : kMenuCases) {
        SCOPED_TRACE(c.name);
        RecordingLinkView host;
        DeviceTable page;
        int enumerations = 0;
        LinkController controller(host, page.identity, [&](SSerInfoList&) { ++enumerations; });
        for (DeviceMenuItem command : c.commands) {
            if (command == DeviceMenuItem::Esc) controller.ToggleEsc();
            if (command == DeviceMenuItem::ProgramCard) controller.ToggleProgramCard();
            if (command == DeviceMenuItem::FixMode) controller.ToggleFixMode();
        }
        EXPECT_EQ(controller.mode, c.mode);
        EXPECT_EQ(controller.fixMode, c.fixMode);
        EXPECT_EQ(host.menu[DeviceMenuItem::Esc], c.esc);
        EXPECT_EQ(host.menu[DeviceMenuItem::ProgramCard], c.card);
        EXPECT_EQ(host.menu[DeviceMenuItem::FixMode], c.fix);
        EXPECT_EQ(host.deviceChosen, c.firmwareSelector);
        // Dropping a device showed that none is chosen (the window's start view).
        if (c.supportShown) {
            EXPECT_GT(host.noDeviceShows, 0);
        }
        // Each command stops the polling timer and starts it again at 500 ms.
        std::vector<std::string> timer;
        // Compared as a whole, so two commands must give stop, start 500, stop, start 500, and
        // building the controller must add no timer event of its own.
        for (std::size_t i = 0; i < c.commands.size(); ++i) {
            timer.push_back("stop");
            timer.push_back("start 500");
        }
        EXPECT_EQ(host.timerEvents, timer);
        // No command opens the port or changes the state.
        EXPECT_EQ(controller.state, LinkState::Disconnected);
        EXPECT_EQ(host.lampPaints, 0);
        // Polls follow the mode.
        controller.Poll();
        // One poll makes one enumeration, also for the unchecked Esc row, because the mode decides
        // and not the menu check.
        EXPECT_EQ(enumerations, c.mode == LinkMode::None ? 0 : 1);
    }
}

TEST_F(ControllerTest, CheckingADeviceTypeNeverSwitchesThePage)
{
    // Each command here picks a different type, so none of them drops a device; repeating one
    // would, as the table's "twice" rows show.
    controller.ToggleEsc();
    controller.ToggleProgramCard();
    controller.ToggleFixMode();
    EXPECT_EQ(host.noDeviceShows, 0);
    EXPECT_TRUE(host.deviceChosen);
}

TEST_F(ControllerTest, FailingEnumerationFindsNoLinkAndIsRepeatedEveryTick)
{
    // The entry has the link ids past position 0, so it would count as a link if the list of a
    // failed enumeration were used.
    listed = {SSerInfo{"usb#vid_10c4&pid_ea60#/dev/null", "Link (/dev/null)"}};
    failure = "SetupDiGetClassDevs failed. (err=5)";
    controller.ToggleProgramCard();
    for (int tick = 1; tick <= 3; ++tick) {
        // The exception must not escape Poll, and one failure must not stop the search: tick 3 has
        // to make the third enumeration.
        controller.Poll();
        EXPECT_EQ(enumerations, tick);
        EXPECT_EQ(controller.state, LinkState::Disconnected);
        EXPECT_FALSE(controller.port.IsOpen());
    }
    EXPECT_EQ(host.lampPaints, 0);
}

TEST_F(ControllerTest, LinkEntriesThatCannotBeOpenedAreSkippedAndSearchedAgain)
{
    listed = {
        SSerInfo{"usb#vid_10c4&pid_ea60#1", "Link (COM3"},                     // "COM", no ")": empty name
        SSerInfo{"usb#vid_10c4&pid_ea60#2", "Link (/nonexistent/veldo-tty)"},  // does not open
        SSerInfo{"vid_10c4&pid_ea60#3", "Link (/dev/null)"},                   // ids at position 0
    };
    controller.ToggleEsc();
    controller.Poll();
    controller.Poll();
    // One enumeration per poll, however many entries were skipped in it.
    EXPECT_EQ(enumerations, 2);
    EXPECT_EQ(controller.state, LinkState::Disconnected);
    EXPECT_FALSE(controller.port.IsOpen());
    EXPECT_EQ(host.lampPaints, 0);
}

TEST_F(ControllerTest, LampsFollowStateAndModeAndRepaintOnlyOnAChange)
{
    // Each step's state differs from the one before, starting from Disconnected. That is needed
    // because a change of mode alone paints nothing. The lamp text reads USB link, ESC, program
    // card; a connected device lights the third lamp in any mode but Esc, as the None row shows.
    const struct {
        LinkState state;
        LinkMode mode;
        const char* lamps;
    } steps[] = {
        {LinkState::UsbConnected, LinkMode::Esc, "on/off/off"},
        {LinkState::DeviceConnected, LinkMode::Esc, "on/on/off"},
        {LinkState::UsbConnected, LinkMode::ProgramCard, "on/off/off"},
        {LinkState::DeviceConnected, LinkMode::ProgramCard, "on/off/on"},
        {LinkState::Disconnected, LinkMode::ProgramCard, "off/off/off"},
        {LinkState::DeviceConnected, LinkMode::None, "on/off/on"},
    };
    for (const auto& step : steps) {
        controller.state = step.state;
        controller.mode = step.mode;
        controller.ShowLinkState();
        EXPECT_EQ(host.Lamps(), step.lamps);
        EXPECT_EQ(controller.shownState, step.state);
    }
    // The same state again, even with another mode, repaints nothing.
    const int paints = host.lampPaints;
    // A repaint with Esc would give "on/on/off", so the old text below proves that the lamps were
    // left alone.
    controller.mode = LinkMode::Esc;
    controller.ShowLinkState();
    EXPECT_EQ(host.lampPaints, paints);
    EXPECT_EQ(host.Lamps(), "on/off/on");
}

}  // namespace
