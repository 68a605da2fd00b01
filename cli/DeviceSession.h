#pragma once
// Finding the chosen device through the USB Link, as the window does: the device
// type is chosen as by the Device menu, then the link controller's tick runs at the
// polling period until the device is identified or the ticks run out. Shared by the
// commands that need a device (identify, flash).
#include <optional>
#include <string>

#include "cli/CliLinkView.h"
#include "link/FirmwarePageData.h"
#include "link/LinkController.h"

namespace cli {

// The Device menu's three items: "Esc", "Fix Mode", "Program Card".
enum class DeviceChoice { Esc, FixMode, ProgramCard };

// "esc", "fix" or "card"; nothing for any other text.
std::optional<DeviceChoice> ParseDeviceChoice(const std::string& text);

enum class FindResult {
    Identified,  // the device answered and was identified
    NoLink,      // no USB Link was found or opened
    NoDevice     // the link is open but the device was never identified
};

class DeviceSession {
public:
    static constexpr int kMaxTicks = 6;

    // With `portName` the session opens that port (as LinkPort::Open takes a name)
    // instead of searching the port list for the link.
    DeviceSession(DeviceChoice choice, std::optional<std::string> portName);

    // One polling tick: the controller's Poll and UpdatePrompt.
    void Tick();
    // Ticks at the timer's period, at most maxTicks times, until the device is identified.
    FindResult Find(int maxTicks = kMaxTicks);

    // The identified device's name ("Now Firmware"), for the chosen device type.
    std::string DisplayName() const;
    // "USB Link not found", "ESC not found" or "Program card not found".
    std::string Message(FindResult result) const;
    // Why no link could be opened, with what to do about it; empty when nothing is known.
    std::string LinkProblem() const;

    DeviceChoice Choice() const { return choice_; }
    CliLinkView& View() { return view_; }
    FirmwarePageData& Page() { return page_; }
    LinkController& Controller() { return controller_; }

private:
    DeviceChoice choice_;
    std::optional<std::string> portName_;
    CliLinkView view_;
    FirmwarePageData page_;
    LinkController controller_;
};

}  // namespace cli
