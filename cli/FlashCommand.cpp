// veldo-link flash --device esc|fix|card FILE [--port NAME] [--trace FILE]: writes an update file into
// the ESC or the program card through the USB Link, with the same procedure as the window.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliUpdateView.h"
#include "cli/Commands.h"
#include "cli/CommandTrace.h"
#include "cli/JsonLines.h"
#include "cli/DeviceSession.h"
#include "cli/FlashAll.h"
#include "cli/Signals.h"
#include "cli/UpdateFileOutput.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwareModelMatch.h"
#include "firmware/UpdateFileCheck.h"
#include "firmware/UpdateSession.h"
#include "platform/RegularFile.h"
#include "platform/Terminal.h"

namespace cli {

namespace {

constexpr const char* kIntro =
    "Usage: veldo-link flash --device esc|fix|card FILE [--port NAME] [--force]\n"
    "                        [--expect NAME] [--json] [--trace FILE]\n"
    "       veldo-link flash --all --device esc|fix|card FILE [--force] [--expect NAME] [--json]\n"
    "       veldo-link flash --device esc|fix|card FILE --port NAME --port NAME ...\n"
    "Finds the device as identify does and writes the update FILE into it: an ESC update\n"
    "file (.mmc) with esc or fix, a program card update file (.xup) with card. With fix,\n"
    "an open USB Link is enough: the ESC need not answer its heartbeat.\n";

// After the options.
constexpr const char* kUsageNotes =
    "The update FILE is read once, up to 4 MiB, and checked whole before the device is looked for;\n"
    "only a regular file is read. An ESC file whose lines are Intel HEX records is also\n"
    "checked as Intel HEX, and refused when damaged unless --force is given. Once the\n"
    "device is identified, a FILE whose name names another known model than the device's\n"
    "(Plavo_V1.6.mmc for a Vextor ESC) is refused with status 4 unless --force is given;\n"
    "a name that names no known model, or the device's own, goes on.\n"
    "The progress goes to stderr: on a terminal one line redrawn in place (percentage,\n"
    "bytes, rate, time left), otherwise a line per new percentage; every message goes to\n"
    "stderr. After the last packet the percentage reads 99% while the program listens\n"
    "before it can say Finished (2.05 s, 8 s after an unanswered attempt; a line says so, a\n"
    "\"checking\" object with --json). At the end \"Finished\" is printed on stdout; then the device is identified\n"
    "again on the port that was flashed and the change is printed on stdout as\n"
    "\"Vextor_V1.4 -> Vextor_V1.5\" (a name that could not be read there shows as\n"
    "\"(not identified)\", whatever answers on another port).\n"
    "Ctrl-C (SIGINT), SIGTERM or SIGHUP stops the transfer within about a tenth of a second:\n"
    "the request is looked at in every wait, at least every 100 ms, the check before\n"
    "Finished included. The update is then stopped: status 130 for Ctrl-C, 1 otherwise.\n"
    "A stop after Finished only cuts the look at the new name short: the status stays 0,\n"
    "unless --expect asked for a name that was then never read (then it is the stop's).\n";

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
// "packets" and "bytes" are the update's: the checked file's, as check --json gives them,
// whether or not any of it was sent (a run with no link, or stopped before the
// handshake, read and checked the file all the same); "packets_sent" and "bytes_sent" are
// what the device acknowledged. A refused file has no packets: 0 for both.
struct FlashReport {
    bool json = false;
    std::string file;
    std::string device;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::optional<std::uint64_t> filePackets = std::nullopt;  // set once the file was checked and accepted
    std::uint64_t fileBytes = 0;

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
            line["packets"] = filePackets ? *filePackets : transfer.totalPackets;
            line["bytes_sent"] = transfer.sentBytes;
            line["bytes"] = filePackets ? fileBytes : transfer.totalBytes;
            line["retries"] = transfer.retries;
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
            line["seconds"] = std::round(seconds.count() * 1000) / 1000;
            for (const auto& [key, value] : more.items()) line[key] = value;
            WriteJsonLine(line);
        }
        return status;
    }
};

int RunFlash(CommandContext& context)
{
    const ParsedOptions& options = context.Options();
    if (options.Has("--all") || options.Values("--port").size() > 1) return RunFlashAll(context);
    const std::optional<DeviceChoice> choice = RequiredDeviceChoice(context);
    if (!choice) return kExitUsage;
    const std::optional<std::string> file =
        options.Operands().empty() ? std::nullopt : std::optional<std::string>(options.Operands().front());
    const std::optional<std::string> port = options.Value("--port");
    const std::optional<std::string> expect = options.Value("--expect");
    const bool json = context.Json();
    if (!file || file->empty()) return context.UsageError("missing update FILE");
    if (port && port->empty()) return context.UsageError("empty port name");
    if (expect && expect->empty()) return context.UsageError("empty --expect name");
    if (context.TraceFile() && NamesSameFile(*context.TraceFile(), *file)) {
        return context.UsageError("the trace file would overwrite the update FILE");
    }
    if (const int status = context.StartTrace(); status != kExitOk) return status;

    FlashReport report{json, *file, *options.Value("--device")};
    // The file is read and checked before the device is looked for: a refused file sends
    // nothing at all, and the bytes checked are the bytes the update sends.
    const FileReadResult contents = ReadRegularFile(*file, kMaxUpdateFileBytes);
    const UpdateDevice updateDevice = UpdateDeviceFor(*choice);
    if (const UpdateFileCheck check = CheckUpdateFile(updateDevice, contents, options.Has("--force")); check.refusal) {
        PrintFileRefusal(*file, *check.refusal);
        return report.Result("refused", check.refusal->message, kExitFileRefused, {},
                             {{"reason", RefusalReasonJson(*check.refusal)}});
    } else {
        report.filePackets = check.Packets();
        report.fileBytes = check.Bytes();
    }

    context.StopAtSafePointsFromNow();
    DeviceSession session(*choice, port);
    // In fix mode an open link is enough, unless several ports carry the link's ids: then
    // the search looks through them for an ESC that answers.
    session.Find(LinkController::kSearchTicks, *choice == DeviceChoice::FixMode ? DeviceSession::FixModeSearchDone
                                                                                : DeviceSession::IdentifiedSearchDone);
    if (const int signal = context.StopSignal(); signal != 0) {
        // Stopped while the device was being looked for: it was never touched.
        std::fprintf(stderr, "%s\n", kStoppedBeforeHandshakeText);
        return report.Result("stopped", kStoppedBeforeHandshakeText, StoppedStatus(signal));
    }
    const LinkState found = session.Controller().state.load();
    const std::string oldName = found == LinkState::DeviceConnected ? session.DisplayName() : std::string();
    // A file whose name is for another model than the identified device is refused before
    // anything is sent, unless --force; an ESC in fix mode that did not answer has no name.
    if (const std::optional<ModelMismatch> mismatch = FindModelMismatch(updateDevice, oldName, *file);
        mismatch && !options.Has("--force")) {
        const std::string text = ModelMismatchText(updateDevice, *file, oldName, *mismatch);
        PrintError(text + ": nothing was sent (--force sends it anyway)");
        return report.Result("refused", text, kExitFileRefused, {},
                             {{"reason", ModelMismatchJson(updateDevice, *file, oldName, *mismatch)}});
    }

    // The update's own connection check says what the window would say when the device
    // is not there ("USB Connection Error!", "ESC Connection Error!", ...).
    const ProgressStyle style = json                 ? ProgressStyle::Json
                                : IsTerminal(stderr) ? ProgressStyle::Bar
                                                     : ProgressStyle::Lines;
    CliUpdateView view(style, updateDevice);
    LinkController& link = session.Controller();
    const bool linkOpen = found != LinkState::Disconnected;
    // The update runs on this thread, so a stop signal is seen between its packets; the
    // session is the window's, with nothing polling meanwhile.
    UpdateSession updates(link, session.Devices(), view);
    const UpdateOutcome outcome = updates.Run(updateDevice, contents);
    view.EndLine();
    const std::string message = updates.LastEnding() ? updates.LastEnding()->message : std::string();
    if (outcome == UpdateOutcome::ConnectionError && !linkOpen) {
        for (const std::string& problem : session.LinkProblems()) PrintError(problem);
    }

    // The status is the update's: "Finished" only repeats it, so losing that text (a reader
    // gone, a full disk) does not change it.
    const char* outcomeName = OutcomeName(outcome, linkOpen);
    switch (outcome) {
    case UpdateOutcome::Finished: break;
    case UpdateOutcome::Failed: return report.Result(outcomeName, message, kExitFailure, view.Transfer());
    case UpdateOutcome::Stopped:
        return report.Result(outcomeName, message, StoppedStatus(context.StopSignal()), view.Transfer());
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
        // The whole file is in the device; only the look at its new name was cut short. The
        // status stays the update's, unless --expect asked for the name: that check was not
        // made, so the command was stopped.
        const int stopped = ReportStopped();
        PrintError("the update had finished: the device holds the whole file");
        if (!json) std::cout << NameOrUnknown(oldName) << " -> " << kNotIdentified << std::endl;
        Json names = {{"old_name", oldName.empty() ? Json() : Json(oldName)}, {"new_name", nullptr}};
        if (!expect) return report.Result(outcomeName, "Finished", kExitOk, view.Transfer(), names);
        names["expected"] = *expect;
        return report.Result(OutcomeName(UpdateOutcome::Stopped, linkOpen),
                             "Finished; stopped before the device's new name was read", stopped, view.Transfer(),
                             names);
    }
    if (!identified) {
        PrintError(std::string("the ") + DescriptionOf(updateDevice).noun + " was not identified after the update");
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

}  // namespace

extern const Command kFlashCommand = {
    .name = "flash",
    .synopsis = "--device esc|fix|card FILE [--all | --port NAME...] [--force] [--expect NAME] [--json] [--trace FILE]",
    .summary = "write an update file into the device, then say what changed",
    .options = {.options = {kDeviceOption,
                            {"--port", "NAME",
                             "open this port (a path, or a name under /dev) instead of searching;\n"
                             "given more than once, every port named is updated at once",
                             0, true},
                            {"--all", "", "update every USB Link whose device answers as --device, all at once"},
                            {"--force", "",
                             "send an ESC file that is Intel HEX but looks damaged (a checksum\n"
                             "that does not match, a record cut short, no end-of-file record),\n"
                             "and a file whose name names another model than the device's"},
                            {"--expect", "NAME",
                             "after the update, the device must be identified as NAME (such as\n"
                             "Vextor_V1.5); otherwise the exit status is 5"},
                            {"--json", "",
                             "write JSON Lines on stdout instead of the text below: \"progress\"\n"
                             "objects, then one \"result\" (docs/COMMAND-LINE.md) whose \"packets\" and\n"
                             "\"bytes\" are the checked file's, even when none were sent, and\n"
                             "\"packets_sent\" and \"bytes_sent\" what the device acknowledged"},
                            kTraceOption},
                .maxOperands = 1},
    .intro = kIntro,
    .notes = std::string(kUsageNotes) + kFlashAllNotes + kExitStatusHelp,
    .run = RunFlash,
};

}  // namespace cli
