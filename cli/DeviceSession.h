#pragma once
// Finding the chosen device through the USB Link, as the window does: the device
// type is chosen as by the Device menu, then the link controller's tick runs at the
// polling period until the device is identified or the ticks run out. Shared by the
// commands that need a device (identify, flash).
//
// A stop signal (cli/Signals.h) is looked at before every tick and while waiting for the
// next one, so a stop ends the search within one exchange's limit; nothing more is sent.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliLinkView.h"
#include "cli/CommandContext.h"
#include "cli/CommandOptions.h"
#include "firmware/DeviceTable.h"
#include "link/LinkController.h"

namespace cli {

// The Device menu's three items: "Esc", "Fix Mode", "Program Card".
enum class DeviceChoice { Esc, FixMode, ProgramCard };

// The Device menu's mode each choice sets (fix mode is the ESC's).
LinkMode LinkModeOf(DeviceChoice choice);
// The device a choice writes: Esc and FixMode the ESC, ProgramCard the program card.
UpdateDevice UpdateDeviceFor(DeviceChoice choice);

// "esc", "fix" or "card"; nothing for any other text.
std::optional<DeviceChoice> ParseDeviceChoice(const std::string& text);

// The rows of --device and --port in the tables of the commands that look for a device.
inline constexpr OptionSpec kDeviceOption{"--device", "TYPE", "esc, fix or card"};
inline constexpr OptionSpec kPortOption{"--port", "NAME",
                                        "open this port (a path, or a name under /dev) instead of searching"};

// The device --device names. When it is missing or names none, says so as a usage error
// and returns nothing: the command ends with kExitUsage.
std::optional<DeviceChoice> RequiredDeviceChoice(const CommandContext& context);
// The usage error of a --device that names no device.
int UnknownDeviceError(const CommandContext& context, const std::string& name);

enum class FindResult {
    Identified,  // the device answered and was identified
    NoLink,      // no USB Link was found or opened
    NoDevice,    // the link is open but the device was never identified
    Stopped      // a stop signal ended the search (cli/Signals.h)
};

class DeviceSession {
public:
    // With `portName` the session opens that port (as LinkPort::Open takes a name)
    // instead of searching the port list for the link.
    DeviceSession(DeviceChoice choice, std::optional<std::string> portName);

    // One polling tick: the controller's Poll and UpdatePrompt.
    void Tick();
    // Whether the search is over after a tick; `wasOpen`: the link was open before it.
    using SearchDone = std::function<bool(const LinkController& controller, bool wasOpen)>;
    // identify's rule: the device has been identified.
    static bool IdentifiedSearchDone(const LinkController& controller, bool wasOpen);
    // Fix mode's rule: identified, or, when no other port carries the link's ids, a
    // heartbeat sent on an open link. With several such ports the search goes on through
    // them for an ESC that answers and ends with whichever link is open.
    static bool FixModeSearchDone(const LinkController& controller, bool wasOpen);
    // After an update: the device has answered again on the flashed port and been
    // identified anew, or the flashed port failed and that can no longer happen.
    static bool ReidentifiedSearchDone(const LinkController& controller, bool wasOpen);

    // Ticks at the timer's period, at most maxTicks times (more with several ports: the
    // link controller's SearchTickLimit), until `done` says so or a stop signal arrives.
    // The result follows the link's state at the end: Identified, NoDevice (the link open)
    // or NoLink.
    FindResult Find(int maxTicks = LinkController::kSearchTicks, const SearchDone& done = IdentifiedSearchDone);

    // After an update's success exit asked for it (reidentify): Find until the device has
    // answered and been identified anew. Identified only for a fresh identity read on the
    // port that was flashed (the controller does not leave it meanwhile, LinkController.h);
    // NoDevice when the flashed port failed, whatever another port's device says.
    // DisplayName then gives the new name.
    FindResult Reidentify(int maxTicks = LinkController::kSearchTicks);

    // The identified device's name ("Now Firmware"), for the chosen device type.
    std::string DisplayName() const;
    // The identity reply's bytes 0 to 6 as hexadecimal pairs ("0B 40 81 04 00 03 00").
    std::string IdentityBytes() const;
    // "esc", "fix" or "card", as the command line names the choice.
    std::string ChoiceName() const;
    // "USB Link not found", "ESC not found" or "Program card not found".
    std::string Message(FindResult result) const;
    // Why no link could be opened, with what to do about it: a text for each port that
    // could not be opened; empty when nothing is known.
    std::vector<std::string> LinkProblems() const;

    DeviceChoice Choice() const { return choice_; }
    CliLinkView& View() { return view_; }
    DeviceTable& Devices() { return devices_; }
    LinkController& Controller() { return controller_; }

private:
    DeviceChoice choice_;
    std::optional<std::string> portName_;
    CliLinkView view_;
    DeviceTable devices_;
    LinkController controller_;
};

}  // namespace cli
