// veldo-link flash --device esc|fix|card FILE [--port NAME]: writes an update file into
// the ESC or the program card through the USB Link, with the same procedure as the window.
#include "cli/FlashCommand.h"

#include <iostream>
#include <optional>

#include "cli/CliCommon.h"
#include "cli/DeviceSession.h"
#include "cli/Signals.h"
#include "cli/UpdateFileOutput.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/UpdateFileCheck.h"
#include "firmware/UpdateSession.h"
#include "platform/RegularFile.h"
#include "platform/Terminal.h"

namespace cli {

namespace {

constexpr const char* kUsage =
    "Usage: veldo-link flash --device esc|fix|card FILE [--port NAME] [--force]\n"
    "Finds the device as identify does and writes the update FILE into it: an ESC update\n"
    "file (.mmc) with esc or fix, a program card update file (.xup) with card. With fix,\n"
    "an open USB Link is enough: the ESC need not answer its heartbeat.\n"
    "  --device TYPE  esc, fix or card\n"
    "  --port NAME    open this port (a path, or a name under /dev) instead of searching\n"
    "  --force        send an ESC file that is Intel HEX but looks damaged (a checksum\n"
    "                 that does not match, a record cut short, no end-of-file record)\n"
    "FILE is read once, up to 4 MiB, and checked whole before the device is looked for;\n"
    "only a regular file is read. An ESC file whose lines are Intel HEX records is also\n"
    "checked as Intel HEX, and refused when damaged unless --force is given.\n"
    "The percentage goes to stderr (in place on a terminal, otherwise a line per new\n"
    "percentage), every message to stderr; \"Finished\" is printed on stdout at the end.\n"
    "Ctrl-C (SIGINT), SIGTERM or SIGHUP stops the transfer before its next packet.\n";

}  // namespace

void CliUpdateView::ShowProgress(UpdateDevice, const std::string& text)
{
    if (text == lastProgress_) return;
    lastProgress_ = text;
    if (inPlace_) {
        std::fprintf(out_, "\r%s", text.c_str());
        lineOpen_ = true;
    } else {
        std::fprintf(out_, "%s\n", text.c_str());
    }
    std::fflush(out_);
}

void CliUpdateView::ShowMessage(const std::string& text, MessageTitle, MessageIcon)
{
    EndLine();
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

bool CliUpdateView::StopRequested()
{
    return ReceivedStopSignal() != 0;
}

void CliUpdateView::EndLine()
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
    bool force = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        if (!optionsEnded) {
            if (IsHelpOption(args[i])) {
                std::cout << kUsage;
                return CheckedOutput(kExitOk);
            }
            if (args[i] == "--force") {
                force = true;
                ++i;
                continue;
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

    // The file is read and checked before the device is looked for: a refused file sends
    // nothing at all, and the bytes checked are the bytes the update sends.
    const FileReadResult contents = ReadRegularFile(*file, kMaxUpdateFileBytes);
    const UpdateDevice updateDevice = UpdateDeviceFor(*choice);
    if (const UpdateFileCheck check = CheckUpdateFile(updateDevice, contents, force); check.refusal) {
        PrintFileRefusal(*file, *check.refusal);
        return kExitFileRefused;
    }

    const StopAtSafePoints stopAtSafePoints;
    DeviceSession session(*choice, port);
    // In fix mode an open link is enough, unless several ports carry the link's ids: then
    // the search looks through them for an ESC that answers.
    session.Find(DeviceSession::kMaxTicks,
                 *choice == DeviceChoice::FixMode ? DeviceSession::FixModeSearchDone : DeviceSession::IdentifiedSearchDone);
    if (const int signal = ReceivedStopSignal(); signal != 0) {
        // Stopped while the device was being looked for: it was never touched.
        std::fprintf(stderr, "%s\n", kStoppedBeforeHandshakeText);
        return StoppedStatus(signal);
    }

    // The update's own connection check says what the window would say when the device
    // is not there ("USB Connection Error!", "ESC Connection Error!", ...).
    CliUpdateView view(stderr, IsTerminal(stderr));
    LinkController& link = session.Controller();
    FirmwarePageData& page = session.Page();
    const bool linkOpen = link.state.load() != LinkState::Disconnected;
    (updateDevice == UpdateDevice::Esc ? page.escUpdateRequested : page.cardUpdateRequested) = 1;
    // The update runs on this thread, so a stop signal is seen between its packets; the
    // session is the window's, with nothing polling meanwhile.
    UpdateSession updates(link, page, view);
    const UpdateOutcome outcome = updates.Run(updateDevice, contents);
    view.EndLine();
    if (outcome == UpdateOutcome::ConnectionError && !linkOpen) {
        if (const std::string problem = session.LinkProblem(); !problem.empty()) PrintError(problem);
    }

    // The status is the update's: "Finished" only repeats it, so losing that text (a reader
    // gone, a full disk) does not change it.
    switch (outcome) {
    case UpdateOutcome::Finished:
        std::cout << "Finished" << std::endl;
        return kExitOk;
    case UpdateOutcome::Failed: return kExitFailure;
    case UpdateOutcome::Stopped: return StoppedStatus(ReceivedStopSignal());
    case UpdateOutcome::ConnectionError: return linkOpen ? kExitNoDevice : kExitNoLink;
    case UpdateOutcome::FileError: return kExitFileRefused;
    }
    return kExitFailure;
}

}  // namespace cli
