#include "cli/DeviceSession.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "cli/JsonLines.h"
#include "cli/Signals.h"
#include "link/ConnectionDiagnosis.h"
#include "link/SerialPortEnumeration.h"

namespace cli {

namespace {

LinkController::PortEnumerator EnumeratorFor(const std::optional<std::string>& portName)
{
    // A named port is opened directly, so the search finds nothing else to take.
    if (portName) return [](SSerInfoList& ports) { ports.clear(); };
    return [](SSerInfoList& ports) { EnumerateSerialPorts(ports); };
}

// Sleeps until `until` in short slices, looking for a stop signal between them (a signal
// does not cut a sleep short); false when one arrived.
bool WaitUnlessStopped(std::chrono::steady_clock::time_point until)
{
    constexpr auto kSlice = std::chrono::milliseconds(20);
    for (;;) {
        if (ReceivedStopSignal() != 0) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kSlice, until - now));
    }
}

}  // namespace

std::optional<DeviceChoice> ParseDeviceChoice(const std::string& text)
{
    if (text == "esc") return DeviceChoice::Esc;
    if (text == "fix") return DeviceChoice::FixMode;
    if (text == "card") return DeviceChoice::ProgramCard;
    return std::nullopt;
}

std::optional<DeviceChoice> RequiredDeviceChoice(const CommandContext& context)
{
    const std::optional<std::string> device = context.Options().Value("--device");
    if (!device) {
        context.UsageError("missing --device esc|fix|card");
        return std::nullopt;
    }
    const std::optional<DeviceChoice> choice = ParseDeviceChoice(*device);
    if (!choice) UnknownDeviceError(context, *device);
    return choice;
}

LinkMode LinkModeOf(DeviceChoice choice)
{
    switch (choice) {
    case DeviceChoice::Esc:
    case DeviceChoice::FixMode: return LinkMode::Esc;
    case DeviceChoice::ProgramCard: return LinkMode::ProgramCard;
    }
    return LinkMode::None;
}

UpdateDevice UpdateDeviceFor(DeviceChoice choice)
{
    // Every choice sets a mode that talks to a device.
    return *UpdateDeviceOf(LinkModeOf(choice));
}

int UnknownDeviceError(const CommandContext& context, const std::string& name)
{
    return context.UsageError("unknown device '" + name + "' (esc, fix or card)");
}

DeviceSession::DeviceSession(DeviceChoice choice, std::optional<std::string> portName)
    : choice_(choice), portName_(std::move(portName)), controller_(view_, devices_.identity, EnumeratorFor(portName_))
{
    // The Device menu command, from a menu with nothing checked: it checks the item.
    switch (choice_) {
    case DeviceChoice::Esc: controller_.ToggleEsc(); break;
    case DeviceChoice::FixMode: controller_.ToggleFixMode(); break;
    case DeviceChoice::ProgramCard: controller_.ToggleProgramCard(); break;
    }
}

void DeviceSession::Tick()
{
    LinkController& c = controller_;
    if (portName_ && c.state.load() == LinkState::Disconnected && !c.port.IsOpen()) {
        // The named port stands in for the search; like the search's tick, the tick
        // that opens it sends no heartbeat. A port that echoed a wrong byte is left
        // alone here too.
        c.OpenPort(*portName_);
    } else {
        c.Poll();
    }
    c.UpdatePrompt();
}

bool DeviceSession::IdentifiedSearchDone(const LinkController& controller, bool)
{
    return controller.state.load() == LinkState::DeviceConnected;
}

bool DeviceSession::FixModeSearchDone(const LinkController& controller, bool wasOpen)
{
    return IdentifiedSearchDone(controller, wasOpen) ||
           (wasOpen && controller.state.load() == LinkState::UsbConnected && controller.CandidateCount() <= 1);
}

FindResult DeviceSession::Find(int maxTicks, const SearchDone& done)
{
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    // The limit grows as the search finds further ports with the link's ids (a port that
    // does not echo, or echoes a wrong byte, costs two ticks: one to open it, one to find
    // that).
    for (int tick = 0; tick < controller_.SearchTickLimit(maxTicks); ++tick) {
        if (tick > 0) {
            // The timer's period, counted from the previous tick's start; a tick that
            // took longer is followed at once, without catching up, as a timer's would.
            next += std::chrono::milliseconds(view_.PollingPeriodMs());
            const auto now = Clock::now();
            if (next < now) next = now;
            if (!WaitUnlessStopped(next)) return FindResult::Stopped;
        } else if (ReceivedStopSignal() != 0) {
            return FindResult::Stopped;
        }
        const bool wasOpen = controller_.state.load() != LinkState::Disconnected;
        Tick();
        if (done(controller_, wasOpen)) break;
    }
    switch (controller_.state.load()) {
    case LinkState::DeviceConnected: return FindResult::Identified;
    case LinkState::Disconnected: return FindResult::NoLink;
    case LinkState::UsbConnected: break;
    }
    return FindResult::NoDevice;
}

bool DeviceSession::ReidentifiedSearchDone(const LinkController& controller, bool)
{
    if (controller.ReidentificationLost()) return true;
    return controller.state.load() == LinkState::DeviceConnected && controller.reidentify.load() == 0;
}

FindResult DeviceSession::Reidentify(int maxTicks)
{
    const FindResult result = Find(maxTicks, ReidentifiedSearchDone);
    if (result == FindResult::Stopped) return result;
    // The flashed port failed for good: whatever answers elsewhere is another device.
    if (controller_.ReidentificationLost()) return FindResult::NoDevice;
    // Still connected, but with the old identity: the device never answered anew.
    if (result == FindResult::Identified && controller_.reidentify.load() != 0) return FindResult::NoDevice;
    return result;
}

std::vector<std::string> DeviceSession::LinkProblems() const
{
    if (controller_.state.load() != LinkState::Disconnected) return {};
    // A named port left alone after a wrong echo: the controller says so.
    if (portName_ && controller_.LeftAloneUntil(*portName_) == 0) {
        const std::string problem = ExplainOpenFailure(LinkPort::PathOf(*portName_), controller_.port.lastOpenError);
        if (problem.empty()) return {};
        return {problem};
    }
    return controller_.LinkProblems();
}

std::string DeviceSession::DisplayName() const
{
    return devices_[UpdateDeviceFor(choice_)].firmwareName;
}

std::string DeviceSession::IdentityBytes() const
{
    const DeviceInfo::ReplyBytes bytes = devices_.deviceInfo().Reply();
    return HexBytes(bytes.data(), bytes.size());
}

std::string DeviceSession::ChoiceName() const
{
    switch (choice_) {
    case DeviceChoice::Esc: return "esc";
    case DeviceChoice::FixMode: return "fix";
    case DeviceChoice::ProgramCard: return "card";
    }
    return {};
}

std::string DeviceSession::Message(FindResult result) const
{
    switch (result) {
    case FindResult::Identified: return DisplayName();
    case FindResult::NoLink: return "USB Link not found";
    case FindResult::NoDevice: break;
    case FindResult::Stopped: return "stopped";
    }
    return DescriptionOf(UpdateDeviceFor(choice_)).notFoundText;
}

}  // namespace cli
