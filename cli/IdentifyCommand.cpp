// veldo-link identify --device esc|fix|card [--port NAME] [--trace FILE]: finds the device through
// the USB Link and prints its firmware's display name.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/CommandTrace.h"
#include "cli/DeviceSession.h"
#include "cli/JsonLines.h"
#include "cli/Signals.h"
#include "link/LinkController.h"

namespace cli {

namespace {

// The numbers of the search are the link controller's.
const std::string kIntro = "Usage: veldo-link identify --device esc|fix|card [--port NAME] [--json] [--trace FILE]\n"
                           "Chooses the device type (esc: \"Esc\", fix: \"Fix Mode\", card: \"Program Card\"),\n"
                           "looks for the USB Link and polls the device every " +
                           std::to_string(LinkController::kPollPeriodMs) + " ms, at most " +
                           std::to_string(LinkController::kSearchTicks) +
                           " times, until it is\n"
                           "identified; then prints its firmware name. When several ports carry the USB Link's ids,\n"
                           "a link whose device leaves " +
                           std::to_string(LinkSearch::kSilentHeartbeatsBeforeNextLink) +
                           " heartbeats in a row unanswered is left for the next, in\n"
                           "turn, and each further port adds " +
                           std::to_string(LinkSearch::kSilentHeartbeatsBeforeNextLink) +
                           " polls. When the USB Link cannot be opened it says\n"
                           "why. Ctrl-C (SIGINT), SIGTERM or SIGHUP stops the search before its next exchange.\n";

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

int RunIdentify(CommandContext& context)
{
    const bool json = context.Json();
    const std::optional<DeviceChoice> choice = RequiredDeviceChoice(context);
    if (!choice) return kExitUsage;
    const std::optional<std::string> port = context.Options().Value("--port");
    if (port && port->empty()) return context.UsageError("empty port name");
    if (const int status = context.StartTrace(); status != kExitOk) return status;

    context.StopAtSafePointsFromNow();
    DeviceSession session(*choice, port);
    const FindResult result = session.Find();
    // A stop that arrived after the last exchange is honoured as well: the status always
    // tells that a signal ended the command.
    if (result == FindResult::Stopped || context.StopSignal() != 0) {
        const int status = ReportStopped();
        return JsonError(json, "stopped", status);
    }
    if (result != FindResult::Identified) {
        PrintError(session.Message(result));
        if (result == FindResult::NoLink) {
            // Every port that could not be opened, a line each; in JSON one message.
            std::string message = session.Message(result);
            const std::vector<std::string> problems = session.LinkProblems();
            for (std::size_t i = 0; i < problems.size(); ++i) {
                PrintError(problems[i]);
                message += (i == 0 ? ": " : "\n") + problems[i];
            }
            return JsonError(json, message, kExitNoLink);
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

}  // namespace

extern const Command kIdentifyCommand = {
    .name = "identify",
    .synopsis = "--device esc|fix|card [--port NAME] [--json] [--trace FILE]",
    .summary = "find the device and print its firmware name",
    .options = {.options = {kDeviceOption,
                            kPortOption,
                            {"--json", "",
                             "write one JSON object on stdout: \"identity\" (device, identity bytes,\n"
                             "name), or \"error\" (message, exit status) when none was found"},
                            kTraceOption}},
    .intro = kIntro,
    .notes = kExitStatusHelp,
    .run = RunIdentify,
};

}  // namespace cli
