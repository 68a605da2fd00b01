#include "link/LinkController.h"

#include <optional>

#include "link/DeviceIdentification.h"
#include "link/SerialPortEnumeration.h"
#include "platform/Clock.h"

LinkController::LinkController(LinkView& view, DeviceIdentity& identity)
    : LinkController(view, identity, [](SSerInfoList& ports) { EnumerateSerialPorts(ports); })
{
}

LinkController::LinkController(LinkView& view, DeviceIdentity& identity, PortEnumerator enumerate)
    : LinkController(view, identity, std::move(enumerate), [] { return MonotonicMs(); })
{
}

LinkController::LinkController(LinkView& view, DeviceIdentity& identity, PortEnumerator enumerate, Clock clock)
    : view_(view), identity_(identity),
      search_(port, state, reidentify, std::move(enumerate), std::move(clock),
              {.stateChanged = [this] { ShowLinkState(); },
               .identify = [this] { return QueryDeviceInfo(port, mode.load(), identity_); }})
{
}

void LinkController::Poll()
{
    switch (mode.load()) {
    case LinkMode::Esc: PollEsc(); break;
    case LinkMode::ProgramCard: PollProgramCard(); break;
    case LinkMode::None: break;
    }
}

// Without a chosen device each call flips the prompt, which makes it blink. Once a device is
// chosen the prompt is painted dim one last time if needed and then left alone, as promptDim stays
// 1.
void LinkController::UpdatePrompt()
{
    if (mode.load() == LinkMode::None) {
        if (promptDim != 0) {
            PaintPrompt(false);
            promptDim = 0;
        } else {
            PaintPrompt(true);
            promptDim = 1;
        }
    } else if (promptDim == 0) {
        PaintPrompt(true);
        promptDim = 1;
    }
}

void LinkController::PollEsc()
{
    search_.PollEsc(fixMode != 0);
}

void LinkController::PollProgramCard()
{
    search_.PollProgramCard();
}

void LinkController::FindAndOpenLink()
{
    search_.FindAndOpenLink();
}

bool LinkController::OpenPort(const std::string& name)
{
    return search_.OpenPort(name);
}

int LinkController::SearchTickLimit(int ticks) const
{
    const std::size_t candidates = CandidateCount();
    // The guard matters because the count is unsigned: 0 - 1 would wrap to a huge number. Three
    // candidates give two further links, so twice the silent heartbeats are added to `ticks`.
    const std::size_t further = candidates > 1 ? candidates - 1 : 0;
    return ticks + LinkSearch::kSilentHeartbeatsBeforeNextLink * static_cast<int>(further);
}

std::string LinkController::LinkProblem() const
{
    return search_.Problem();
}

std::vector<std::string> LinkController::LinkProblems() const
{
    return search_.Problems();
}

void LinkController::ShowLinkState()
{
    // One read of the atomic serves the comparison, shownState and all three lamps, so they agree
    // with each other. UsbConnected lights the USB lamp alone; DeviceConnected in Esc mode lights
    // USB and ESC.
    const LinkState current = state.load();
    if (current == shownState) return;
    shownState = current;
    const bool usb = current != LinkState::Disconnected;
    const bool device = current == LinkState::DeviceConnected;
    const bool esc = mode.load() == LinkMode::Esc;
    view_.ShowLamp(Lamp::Usb, usb);
    view_.ShowLamp(Lamp::Esc, device && esc);
    view_.ShowLamp(Lamp::Card, device && !esc);
}

void LinkController::PaintPrompt(bool dim)
{
    view_.ShowPrompt(dim);
}

// A Device menu item's command. Checking the item sets its mode and fix mode and checks
// it (the other items unchecked, the checks set in the order listed); unchecking it sets
// the mode it drops to and shows that no device is chosen. Either way polling restarts.
struct LinkController::DeviceItemCommand {
    DeviceMenuItem item;
    LinkMode mode;
    bool fixMode;
    std::optional<LinkMode> droppedMode;  // nothing: the mode stays (the ESC keeps being polled)
    bool showsLinkState;                  // the lamps are brought up to date with the new mode
    DeviceMenuItem checkOrder[3];
};

namespace {

using enum DeviceMenuItem;
constexpr LinkController::DeviceItemCommand kEscCommand{Esc,          LinkMode::Esc, false,
                                                        std::nullopt, false,         {Esc, ProgramCard, FixMode}};
constexpr LinkController::DeviceItemCommand kProgramCardCommand{
    ProgramCard, LinkMode::ProgramCard, false, LinkMode::None, true, {ProgramCard, Esc, FixMode}};
constexpr LinkController::DeviceItemCommand kFixModeCommand{FixMode,        LinkMode::Esc, true,
                                                            LinkMode::None, true,          {ProgramCard, Esc, FixMode}};

}  // namespace

void LinkController::ToggleEsc()
{
    Toggle(kEscCommand);
}

void LinkController::ToggleProgramCard()
{
    Toggle(kProgramCardCommand);
}

void LinkController::ToggleFixMode()
{
    Toggle(kFixModeCommand);
}

void LinkController::Toggle(const DeviceItemCommand& command)
{
    view_.StopPolling();
    const bool checking = !view_.IsDeviceItemChecked(command.item);
    fixMode = checking && command.fixMode ? 1 : 0;
    if (checking) {
        mode = command.mode;
        if (command.showsLinkState) ShowLinkState();
        for (const DeviceMenuItem item : command.checkOrder) view_.CheckDeviceItem(item, item == command.item);
        view_.ShowDeviceChosen(true);
    } else {
        if (command.droppedMode) mode = *command.droppedMode;
        if (command.showsLinkState) ShowLinkState();
        view_.CheckDeviceItem(command.item, false);
        view_.ShowDeviceChosen(false);
    }
    view_.StartPolling(kPollPeriodMs);
}
