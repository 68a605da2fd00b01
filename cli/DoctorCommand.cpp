// veldo-link doctor [--trace FILE]: the whole picture of why the USB Link can or cannot be used: its
// ports and whether each opens, USB Links without a port, the user's groups, the udev
// rule, and the services known to take such ports. With --json, the same findings as
// JSON Lines.
#include <iostream>
#include <optional>
#include <string>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/CommandTrace.h"
#include "cli/ConnectionFindingsJson.h"
#include "cli/Signals.h"
#include "link/ConnectionFindings.h"
#include "link/SerialPortEnumeration.h"

namespace cli {

namespace {

constexpr OptionSpec kJsonOption{
    "--json", "",
    "one JSON object a line instead, each with a \"type\": \"verdict\" (usable,\n"
    "text), \"error\" (message) when the ports could not be listed, \"port\"\n"
    "(name, path, ids, device, description, driver, opens, why) for each port\n"
    "with the USB Link's ids, \"other-ports\" (count), and on Linux\n"
    "\"portless-link\" (sysfs, ids, product, driver, advice), \"user\" (name,\n"
    "uid, groups, the primary first), \"udev-rule\" (installed, path,\n"
    "needed) and \"service\" (name, description, running, pid)."};

int RunDoctor(CommandContext& context)
{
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
    return CheckedOutput(UsablePort(findings) != nullptr ? kExitOk : kExitNoLink);
}

}  // namespace

extern const Command kDoctorCommand = {
    .name = "doctor",
    .synopsis = "[--json] [--trace FILE]",
    .summary = "check why the USB Link can or cannot be used, and say what to do",
    .options = {.options = {kJsonOption, kTraceOption}, .helpColumn = 10},
    .intro = "Usage: veldo-link doctor [--json] [--trace FILE]\n"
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
