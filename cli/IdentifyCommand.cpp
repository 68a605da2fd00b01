// veldo-link identify --device esc|fix|card [--port NAME] [--trace FILE]: finds the device through
// the USB Link and prints its firmware's display name.
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/CommandTrace.h"
#include "cli/DeviceSession.h"
#include "cli/JsonLines.h"
#include "cli/Signals.h"

namespace cli {

namespace {

constexpr const char* kUsage =
    "Usage: veldo-link identify --device esc|fix|card [--port NAME] [--json] [--trace FILE]\n"
    "Chooses the device type (esc: \"Esc\", fix: \"Fix Mode\", card: \"Program Card\"),\n"
    "looks for the USB Link and polls the device every 500 ms, at most 6 times, until it is\n"
    "identified; then prints its firmware name. When several ports carry the USB Link's ids,\n"
    "a link whose device leaves 3 heartbeats in a row unanswered is left for the next, in\n"
    "turn, and each further port adds 3 polls. When the USB Link cannot be opened it says\n"
    "why. Ctrl-C (SIGINT), SIGTERM or SIGHUP stops the search before its next exchange.\n"
    "  --device TYPE  esc, fix or card\n"
    "  --port NAME    open this port (a path, or a name under /dev) instead of searching\n"
    "  --json         write one JSON object on stdout: \"identity\" (device, identity bytes,\n"
    "                 name), or \"error\" (message, exit status) when none was found\n";

// In JSON mode a search that found nothing still ends with one object, so that a script
// reads the same kind of line whatever happened. The object only repeats the status, so a
// lost line does not change it.
int JsonError(bool json, const std::string& message, int status)
{
    if (json) {
        Json line;
        line["type"] = "error";
        line["message"] = message;
        line["exit_status"] = status;
        WriteJsonLine(line);
    }
    return status;
}

}  // namespace

int RunIdentifyCommand(const CommandArgs& args)
{
    std::optional<std::string> device;
    std::optional<std::string> port;
    bool json = false;
    std::optional<std::string> trace;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        if (IsHelpOption(args[i])) {
            std::cout << kUsage << kTraceOptionHelp << kExitStatusHelp;
            return CheckedOutput(kExitOk);
        }
        if (args[i] == "--json") {
            json = true;
            ++i;
            continue;
        }
        if (ReadOption(args, i, "--device", device, error) || ReadOption(args, i, "--port", port, error) ||
            ReadOption(args, i, "--trace", trace, error)) {
            if (!error.empty()) return UsageError("identify: " + error);
            continue;
        }
        return UsageError("identify: unexpected argument '" + args[i] + "'");
    }
    if (!device) return UsageError("identify: missing --device esc|fix|card");
    const auto choice = ParseDeviceChoice(*device);
    if (!choice) return UsageError("identify: unknown device '" + *device + "' (esc, fix or card)");
    if (port && port->empty()) return UsageError("identify: empty port name");
    CommandTrace commandTrace;
    if (const int status = commandTrace.Start("identify", trace); status != kExitOk) return status;

    const StopAtSafePoints stopAtSafePoints;
    DeviceSession session(*choice, port);
    const FindResult result = session.Find();
    // A stop that arrived after the last exchange is honoured as well: the status always
    // tells that a signal ended the command.
    if (result == FindResult::Stopped || ReceivedStopSignal() != 0) {
        const int status = ReportStopped();
        return JsonError(json, "stopped", status);
    }
    if (result != FindResult::Identified) {
        PrintError(session.Message(result));
        if (result == FindResult::NoLink) {
            std::string problem = session.LinkProblem();
            if (!problem.empty()) PrintError(problem);
            return JsonError(json, session.Message(result) + (problem.empty() ? "" : ": " + problem), kExitNoLink);
        }
        return JsonError(json, session.Message(result), kExitNoDevice);
    }
    // The name is the command's result: when it cannot be written, that is the outcome.
    if (json) {
        Json line;
        line["type"] = "identity";
        line["device"] = session.ChoiceName();
        line["identity"] = session.IdentityBytes();
        line["name"] = session.DisplayName();
        WriteJsonLine(line);
    } else {
        std::cout << session.DisplayName() << '\n';
    }
    return CheckedOutput(kExitOk);
}

}  // namespace cli
