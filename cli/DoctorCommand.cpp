// veldo-link doctor [--trace FILE]: the whole picture of why the USB Link can or cannot be used: its
// ports and whether each opens, USB Links without a port, the user's groups, the udev
// rule, and the services known to take such ports. With --json, the same findings as
// JSON Lines. With --report FILE, also the report a user attaches to a bug report
// (firmware/ProblemReport.h), as the window's Help > "Save a Report…" writes it.
#include <iostream>
#include <optional>
#include <string>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/CommandTrace.h"
#include "cli/ConnectionFindingsJson.h"
#include "cli/Signals.h"
#include "firmware/ProblemReport.h"
#include "link/ConnectionFindings.h"
#include "link/SerialPortEnumeration.h"
#include "platform/SystemDescription.h"

namespace cli {

namespace {

constexpr OptionSpec kJsonOption{"--json", "",
                                 "one JSON object a line instead, each with a \"type\": \"verdict\" (usable,\n"
                                 "text), \"error\" (message) when the ports could not be listed, \"port\"\n"
                                 "(name, path, ids, device, description, driver, opens, why) for each port\n"
                                 "with the USB Link's ids, \"other-ports\" (count), and on Linux\n"
                                 "\"portless-link\" (sysfs, ids, product, driver, advice), \"user\" (name,\n"
                                 "uid, groups, the primary first), \"udev-rule\" (installed, path,\n"
                                 "needed) and \"service\" (name, description, running, pid)."};

constexpr OptionSpec kReportOption{"--report", "FILE",
                                   "also write the report to attach to a bug report into FILE: the version,\n"
                                   "the system, this check's report, the home folder written as ~ (a file\n"
                                   "that cannot be written is said on stderr, and the status is 74)"};

// The report of a run without a window: no device is talked to, no update was made.
ProblemReportFacts ReportFacts(const ConnectionFindings& findings)
{
    ProblemReportFacts facts;
    facts.program = std::string(kProgramName) + " " + VELDO_VERSION;
    facts.system = SystemDescription();
    facts.homeFolder = HomeFolder();
    facts.connectionReport = FormatConnectionReport(findings);
    facts.noDeviceReason = "not asked (veldo-link doctor does not talk to the device; veldo-link identify does)";
    facts.noUpdateReason = "none (the window's Help > Save a Report... has its last update)";
    return facts;
}

int RunDoctor(CommandContext& context)
{
    const std::optional<std::string> reportFile = context.Options().Value("--report");
    if (reportFile && reportFile->empty()) return context.UsageError("--report needs a file name");
    if (const int status = context.StartTrace(); status != kExitOk) return status;
    // A stop signal that arrives during the check is noted, and reported once its findings are out.
    context.StopAtSafePointsFromNow();
    SSerInfoList listing;
    std::string error;
    try {
        EnumerateSerialPorts(listing);
    } catch (const SerialPortEnumerationError& e) {
        error = e.what();
    }
    const ConnectionFindings findings = GatherConnectionFindings(listing, error);
    if (context.Json()) {
        for (const Json& line : ConnectionFindingsJson(findings)) WriteJsonLine(line);
    } else {
        std::cout << FormatConnectionReport(findings) << std::flush;
    }
    if (context.StopSignal() != 0) return ReportStopped();
    if (reportFile) {
        std::string reason;
        if (!WriteProblemReport(*reportFile, FormatProblemReport(ReportFacts(findings)), reason)) {
            PrintError("cannot write the report " + *reportFile + ": " + reason);
            CheckedOutput(kExitOk);
            return kExitOutputError;
        }
    }
    return CheckedOutput(UsablePort(findings) != nullptr ? kExitOk : kExitNoLink);
}

}  // namespace

extern const Command kDoctorCommand = {
    .name = "doctor",
    .synopsis = "[--json] [--trace FILE] [--report FILE]",
    .summary = "check why the USB Link can or cannot be used, and say what to do",
    .options = {.options = {kJsonOption, kTraceOption, kReportOption}, .helpColumn = 10},
    .intro = "Usage: veldo-link doctor [--json] [--trace FILE] [--report FILE]\n"
             "Lists the ports with the USB Link's ids and opens each briefly to tell whether it\n"
             "can be used and, when not, why and what to do; then USB Links that have no serial\n"
             "port, the user's groups, whether the udev rule 60-veldo-link.rules is installed,\n"
             "and whether ModemManager or the Braille display driver brltty is running.\n"
             "Exits 0 when a port with the USB Link's ids opens, 2 otherwise; Ctrl-C (SIGINT),\n"
             "SIGTERM or SIGHUP stops it before its next port.\n",
    .notes = kExitStatusHelp,
    .run = RunDoctor,
};

}  // namespace cli
