#include "link/LinkController.h"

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
    : view_(view),
      identity_(identity),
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

namespace {

// What dropping a device type shows: the support page, the firmware selector disabled.
void ShowSupportPage(LinkView& view)
{
    view.CheckSupportSelector();
    view.ShowPage(Page::Support, true);
    view.ShowPage(Page::EscSetup, false);
    view.ShowPage(Page::Firmware, false);
    view.EnableFirmwareSelector(false);
}

}  // namespace

void LinkController::ToggleEsc()
{
    view_.StopPolling();
    fixMode = 0;
    if (view_.IsDeviceItemChecked(DeviceMenuItem::Esc)) {
        // mode stays Esc: the ESC keeps being polled.
        view_.CheckDeviceItem(DeviceMenuItem::Esc, false);
        ShowSupportPage(view_);
    } else {
        mode = LinkMode::Esc;
        view_.CheckDeviceItem(DeviceMenuItem::Esc, true);
        view_.CheckDeviceItem(DeviceMenuItem::ProgramCard, false);
        view_.CheckDeviceItem(DeviceMenuItem::FixMode, false);
        view_.EnableFirmwareSelector(true);
    }
    view_.StartPolling(kPollPeriodMs);
}

void LinkController::ToggleProgramCard()
{
    view_.StopPolling();
    fixMode = 0;
    if (view_.IsDeviceItemChecked(DeviceMenuItem::ProgramCard)) {
        mode = LinkMode::None;
        ShowLinkState();
        view_.CheckDeviceItem(DeviceMenuItem::ProgramCard, false);
        ShowSupportPage(view_);
    } else {
        mode = LinkMode::ProgramCard;
        ShowLinkState();
        view_.CheckDeviceItem(DeviceMenuItem::ProgramCard, true);
        view_.CheckDeviceItem(DeviceMenuItem::Esc, false);
        view_.CheckDeviceItem(DeviceMenuItem::FixMode, false);
        view_.EnableFirmwareSelector(true);
    }
    view_.StartPolling(kPollPeriodMs);
}

void LinkController::ToggleFixMode()
{
    view_.StopPolling();
    if (view_.IsDeviceItemChecked(DeviceMenuItem::FixMode)) {
        mode = LinkMode::None;
        fixMode = 0;
        ShowLinkState();
        view_.CheckDeviceItem(DeviceMenuItem::FixMode, false);
        ShowSupportPage(view_);
    } else {
        mode = LinkMode::Esc;
        fixMode = 1;
        ShowLinkState();
        view_.CheckDeviceItem(DeviceMenuItem::ProgramCard, false);
        view_.CheckDeviceItem(DeviceMenuItem::Esc, false);
        view_.CheckDeviceItem(DeviceMenuItem::FixMode, true);
        view_.EnableFirmwareSelector(true);
    }
    view_.StartPolling(kPollPeriodMs);
}
