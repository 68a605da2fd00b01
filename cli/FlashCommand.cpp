// veldo-link flash --device esc|fix|card FILE [--port NAME]: writes an update file into
// the ESC or the program card through the USB Link, with the same procedure as the window.
#include "cli/FlashCommand.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "cli/CliCommon.h"
#include "cli/DeviceSession.h"
#include "firmware/CardUpdate.h"
#include "firmware/EscUpdate.h"

namespace cli {

namespace {

constexpr const char* kUsage =
    "Usage: veldo-link flash --device esc|fix|card FILE [--port NAME]\n"
    "Finds the device as identify does and writes the update FILE into it: an ESC update\n"
    "file (.mmc) with esc or fix, a program card update file (.xup) with card. With fix,\n"
    "an open USB Link is enough: the ESC need not answer its heartbeat.\n"
    "  --device TYPE  esc, fix or card\n"
    "  --port NAME    open this port (a path, or a name under /dev) instead of searching\n"
    "The percentage goes to stderr (in place on a terminal), every message to stderr;\n"
    "\"Finished\" is printed on stdout at the end.\n"
    "Exit status: 0 finished, 1 update failed, 2 USB Link or device not found,\n"
    "3 file not readable or empty, 64 usage error.\n";

// Ticks at the timer's period until the device is identified, at most kMaxTicks times.
// In fix mode an open link is enough: the search stops after the first heartbeat tick.
void FindDevice(DeviceSession& session)
{
    if (session.Choice() != DeviceChoice::FixMode) {
        session.Find();
        return;
    }
    LinkController& link = session.Controller();
    auto next = std::chrono::steady_clock::now();
    for (int tick = 0; tick < DeviceSession::kMaxTicks; ++tick) {
        if (tick > 0) {
            next += std::chrono::milliseconds(session.Host().TimerPeriodMs());
            const auto now = std::chrono::steady_clock::now();
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        }
        const bool wasOpen = link.state.load() != LinkState::Disconnected;
        session.Tick();
        if (link.state.load() == LinkState::DeviceConnected) return;
        if (wasOpen && link.state.load() == LinkState::UsbConnected) return;
    }
}

}  // namespace

void CliUpdateHost::SetProgressText(int, const std::string& text)
{
    if (inPlace_) {
        std::fprintf(out_, "\r%s", text.c_str());
        lineOpen_ = true;
    } else {
        std::fprintf(out_, "%s\n", text.c_str());
    }
    std::fflush(out_);
}

void CliUpdateHost::ShowMessageBox(const std::string& text, const std::string&, MessageIcon)
{
    EndLine();
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void CliUpdateHost::EndLine()
{
    if (lineOpen_) {
        std::fputc('\n', out_);
        lineOpen_ = false;
        std::fflush(out_);
    }
}

int RunFlashCommand(const CommandArgs& args)
{
    std::optional<std::string> device;
    std::optional<std::string> port;
    std::optional<std::string> file;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        if (!optionsEnded) {
            if (IsHelpOption(args[i])) {
                std::cout << kUsage;
                return kExitOk;
            }
            if (args[i] == "--") {
                optionsEnded = true;
                ++i;
                continue;
            }
            if (ReadOption(args, i, "--device", device, error) || ReadOption(args, i, "--port", port, error)) {
                if (!error.empty()) return UsageError("flash: " + error);
                continue;
            }
            if (args[i].size() > 1 && args[i][0] == '-') {
                return UsageError("flash: unknown option '" + args[i] + "'");
            }
        }
        if (file) return UsageError("flash: unexpected argument '" + args[i] + "'");
        file = args[i];
        ++i;
    }
    if (!device) return UsageError("flash: missing --device esc|fix|card");
    const auto choice = ParseDeviceChoice(*device);
    if (!choice) return UsageError("flash: unknown device '" + *device + "' (esc, fix or card)");
    if (!file || file->empty()) return UsageError("flash: missing update FILE");
    if (port && port->empty()) return UsageError("flash: empty port name");

    DeviceSession session(*choice, port);
    FindDevice(session);

    // The update's own connection check says what the window would say when the device
    // is not there ("USB Connection Error!", "ESC Connection Error!", ...).
    CliUpdateHost host(stderr, isatty(STDERR_FILENO) == 1);
    LinkController& link = session.Controller();
    FirmwarePageData& page = session.Page();
    UpdateOutcome outcome;
    if (*choice == DeviceChoice::ProgramCard) {
        page.cardUpdateRequested = 1;
        outcome = RunCardUpdate(link, page, host, *file);
    } else {
        page.escUpdateRequested = 1;
        outcome = RunEscUpdate(link, page, host, *file);
    }
    host.EndLine();

    switch (outcome) {
    case UpdateOutcome::Finished:
        std::cout << "Finished" << std::endl;
        return kExitOk;
    case UpdateOutcome::Failed: return kFlashExitFailed;
    case UpdateOutcome::ConnectionError: return kFlashExitNoConnection;
    case UpdateOutcome::FileError: return kFlashExitFileError;
    }
    return kFlashExitFailed;
}

}  // namespace cli
