// veldo-link flash --device esc|fix|card FILE [--port NAME] [--trace FILE]: writes an update file into
// the ESC or the program card through the USB Link, with the same procedure as the window.
#include "cli/FlashCommand.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliUpdateView.h"
#include "cli/CommandTrace.h"
#include "cli/JsonLines.h"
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
    "                        [--expect NAME] [--json] [--trace FILE]\n"
    "Finds the device as identify does and writes the update FILE into it: an ESC update\n"
    "file (.mmc) with esc or fix, a program card update file (.xup) with card. With fix,\n"
    "an open USB Link is enough: the ESC need not answer its heartbeat.\n"
    "  --device TYPE  esc, fix or card\n"
    "  --port NAME    open this port (a path, or a name under /dev) instead of searching\n"
    "  --force        send an ESC file that is Intel HEX but looks damaged (a checksum\n"
    "                 that does not match, a record cut short, no end-of-file record)\n"
    "  --expect NAME  after the update, the device must be identified as NAME (such as\n"
    "                 Vextor_V1.5); otherwise the exit status is 5\n"
    "  --json         write JSON Lines on stdout instead of the text below: \"progress\"\n"
    "                 objects, then one \"result\" (see the README)\n";

// After the options.
constexpr const char* kUsageNotes =
    "The update FILE is read once, up to 4 MiB, and checked whole before the device is looked for;\n"
    "only a regular file is read. An ESC file whose lines are Intel HEX records is also\n"
    "checked as Intel HEX, and refused when damaged unless --force is given.\n"
    "The progress goes to stderr: on a terminal one line redrawn in place (percentage,\n"
    "bytes, rate, time left), otherwise a line per new percentage; every message goes to\n"
    "stderr. At the end \"Finished\" is printed on stdout; then the device is identified\n"
    "again on the port that was flashed and the change is printed on stdout as\n"
    "\"Vextor_V1.4 -> Vextor_V1.5\" (a name that could not be read there shows as\n"
    "\"(not identified)\", whatever answers on another port).\n"
    "Ctrl-C (SIGINT), SIGTERM or SIGHUP stops the transfer before its next packet.\n";

}  // namespace

namespace {

// How a flash run ended, for its JSON result.
const char* OutcomeName(UpdateOutcome outcome, bool linkOpen)
{
    switch (outcome) {
    case UpdateOutcome::Finished: return "finished";
    case UpdateOutcome::Failed: return "failed";
    case UpdateOutcome::Stopped: return "stopped";
    case UpdateOutcome::ConnectionError: return linkOpen ? "no-device" : "no-link";
    case UpdateOutcome::FileError: return "refused";
    }
    return "failed";
}

// The name a device had, for "OLD -> NEW": a device never identified has none.
std::string NameOrUnknown(const std::string& name)
{
    return name.empty() ? kNotIdentified : name;
}

// What a flash run reports at its end: the JSON result, or nothing more in human mode.
struct FlashReport {
    bool json = false;
    std::string file;
    std::string device;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    int Result(const char* outcome, const std::string& message, int status, const TransferProgress& transfer = {},
               const Json& more = Json::object()) const
    {
        if (json) {
            Json line;
            line["type"] = "result";
            line["outcome"] = outcome;
            line["message"] = message;
            line["exit_status"] = status;
            line["device"] = device;
            line["file"] = file;
            line["packets_sent"] = transfer.sentPackets;
            line["packets"] = transfer.totalPackets;
            line["bytes_sent"] = transfer.sentBytes;
            line["bytes"] = transfer.totalBytes;
            line["retries"] = transfer.retries;
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
            line["seconds"] = std::round(seconds.count() * 1000) / 1000;
            for (const auto& [key, value] : more.items()) line[key] = value;
            WriteJsonLine(line);
        }
        return status;
    }
};

}  // namespace

int RunFlashCommand(const CommandArgs& args)
{
    std::optional<std::string> device;
    std::optional<std::string> port;
    std::optional<std::string> file;
    std::optional<std::string> expect;
    std::optional<std::string> trace;
    bool force = false;
    bool json = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        if (!optionsEnded) {
            if (IsHelpOption(args[i])) {
                std::cout << kUsage << kTraceOptionHelp << kUsageNotes << kExitStatusHelp;
                return CheckedOutput(kExitOk);
            }
            if (args[i] == "--force" || args[i] == "--json") {
                (args[i] == "--force" ? force : json) = true;
                ++i;
                continue;
            }
            if (args[i] == "--") {
                optionsEnded = true;
                ++i;
                continue;
            }
            if (ReadOption(args, i, "--device", device, error) || ReadOption(args, i, "--port", port, error) ||
                ReadOption(args, i, "--expect", expect, error) || ReadOption(args, i, "--trace", trace, error)) {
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
    if (expect && expect->empty()) return UsageError("flash: empty --expect name");
    if (trace && NamesSameFile(*trace, *file)) return UsageError("flash: the trace file would overwrite the update FILE");
    CommandTrace commandTrace;
    if (const int status = commandTrace.Start("flash", trace); status != kExitOk) return status;

    FlashReport report{json, *file, *device};
    // The file is read and checked before the device is looked for: a refused file sends
    // nothing at all, and the bytes checked are the bytes the update sends.
    const FileReadResult contents = ReadRegularFile(*file, kMaxUpdateFileBytes);
    const UpdateDevice updateDevice = UpdateDeviceFor(*choice);
    if (const UpdateFileCheck check = CheckUpdateFile(updateDevice, contents, force); check.refusal) {
        PrintFileRefusal(*file, *check.refusal);
        return report.Result("refused", check.refusal->message, kExitFileRefused, {},
                             {{"reason", RefusalReasonJson(*check.refusal)}});
    }

    const StopAtSafePoints stopAtSafePoints;
    DeviceSession session(*choice, port);
    // In fix mode an open link is enough, unless several ports carry the link's ids: then
    // the search looks through them for an ESC that answers.
    session.Find(LinkController::kSearchTicks,
                 *choice == DeviceChoice::FixMode ? DeviceSession::FixModeSearchDone : DeviceSession::IdentifiedSearchDone);
    if (const int signal = ReceivedStopSignal(); signal != 0) {
        // Stopped while the device was being looked for: it was never touched.
        std::fprintf(stderr, "%s\n", kStoppedBeforeHandshakeText);
        return report.Result("stopped", kStoppedBeforeHandshakeText, StoppedStatus(signal));
    }
    const LinkState found = session.Controller().state.load();
    const std::string oldName = found == LinkState::DeviceConnected ? session.DisplayName() : std::string();

    // The update's own connection check says what the window would say when the device
    // is not there ("USB Connection Error!", "ESC Connection Error!", ...).
    const ProgressStyle style = json ? ProgressStyle::Json : IsTerminal(stderr) ? ProgressStyle::Bar : ProgressStyle::Lines;
    CliUpdateView view(style);
    LinkController& link = session.Controller();
    FirmwarePageData& page = session.Page();
    const bool linkOpen = found != LinkState::Disconnected;
    (updateDevice == UpdateDevice::Esc ? page.escUpdateRequested : page.cardUpdateRequested) = 1;
    // The update runs on this thread, so a stop signal is seen between its packets; the
    // session is the window's, with nothing polling meanwhile.
    UpdateSession updates(link, page, view);
    const UpdateOutcome outcome = updates.Run(updateDevice, contents);
    view.EndLine();
    const std::string message = updates.LastEnding() ? updates.LastEnding()->message : std::string();
    if (outcome == UpdateOutcome::ConnectionError && !linkOpen) {
        if (const std::string problem = session.LinkProblem(); !problem.empty()) PrintError(problem);
    }

    // The status is the update's: "Finished" only repeats it, so losing that text (a reader
    // gone, a full disk) does not change it.
    const char* outcomeName = OutcomeName(outcome, linkOpen);
    switch (outcome) {
    case UpdateOutcome::Finished: break;
    case UpdateOutcome::Failed: return report.Result(outcomeName, message, kExitFailure, view.Transfer());
    case UpdateOutcome::Stopped:
        return report.Result(outcomeName, message, StoppedStatus(ReceivedStopSignal()), view.Transfer());
    case UpdateOutcome::ConnectionError:
        return report.Result(outcomeName, message, linkOpen ? kExitNoDevice : kExitNoLink, view.Transfer());
    case UpdateOutcome::FileError: return report.Result(outcomeName, message, kExitFileRefused, view.Transfer());
    }

    // Finished: the device is identified again, as the window does after an update, to show
    // what changed; only on the port that was flashed (LinkController.h), so a device behind
    // another link never stands in for it. The update's status stands whatever this finds,
    // unless --expect asked for a name.
    if (!json) std::cout << "Finished" << std::endl;
    const FindResult again = session.Reidentify();
    const bool identified = again == FindResult::Identified;
    const std::string newName = identified ? session.DisplayName() : std::string();
    if (again == FindResult::Stopped) {
        // The whole file is in the device; only the look at its new name was cut short.
        const int stopped = ReportStopped();
        PrintError("the update had finished: the device holds the whole file");
        if (!json) std::cout << NameOrUnknown(oldName) << " -> " << kNotIdentified << std::endl;
        return report.Result(outcomeName, "Finished", stopped, view.Transfer(),
                             {{"old_name", oldName.empty() ? Json() : Json(oldName)}, {"new_name", nullptr}});
    }
    if (!identified) {
        PrintError(std::string(*choice == DeviceChoice::ProgramCard ? "the program card" : "the ESC") +
                   " was not identified after the update");
    }
    int status = kExitOk;
    if (expect && newName != *expect) {
        PrintError("expected " + *expect + " after the update, found " + NameOrUnknown(newName));
        status = kExitUnexpectedIdentity;
    }
    if (!json) std::cout << NameOrUnknown(oldName) << " -> " << NameOrUnknown(newName) << std::endl;
    Json names;
    names["old_name"] = oldName.empty() ? Json() : Json(oldName);
    names["new_name"] = newName.empty() ? Json() : Json(newName);
    if (identified) names["new_identity"] = session.IdentityBytes();
    if (expect) names["expected"] = *expect;
    return report.Result(outcomeName, "Finished", status, view.Transfer(), names);
}

}  // namespace cli
