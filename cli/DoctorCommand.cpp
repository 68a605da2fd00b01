// veldo-link doctor [--trace FILE]: the whole picture of why the USB Link can or cannot be used: its
// ports and whether each opens, USB Links without a port, the user's groups, the udev
// rule, and the services known to take such ports.
#include <iostream>
#include <optional>
#include <string>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/CommandTrace.h"
#include "cli/Signals.h"
#include "link/ConnectionDiagnosis.h"
#include "link/LinkController.h"
#include "link/LinkPort.h"
#include "link/SerialPortEnumeration.h"

namespace cli {

int RunDoctorCommand(const CommandArgs& args)
{
    std::optional<std::string> trace;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        if (IsHelpOption(args[i])) {
            std::cout << "Usage: veldo-link doctor [--trace FILE]\n"
                         "Lists the ports with the USB Link's ids and opens each briefly to tell whether it\n"
                         "can be used and, when not, why and what to do; then USB Links that have no serial\n"
                         "port, the user's groups, whether the udev rule 60-veldo-link.rules is installed,\n"
                         "and whether ModemManager or the Braille display driver brltty is running.\n"
                         "Exits 0 when a port with the USB Link's ids opens, 2 otherwise; Ctrl-C (SIGINT),\n"
                         "SIGTERM or SIGHUP stops it before its next port.\n"
                      << kTraceOptionHelp << kExitStatusHelp;
            return CheckedOutput(kExitOk);
        }
        if (ReadOption(args, i, "--trace", trace, error)) {
            if (!error.empty()) return UsageError("doctor: " + error);
            continue;
        }
        return UsageError("doctor: unexpected argument '" + args[i] + "'");
    }
    CommandTrace commandTrace;
    if (const int status = commandTrace.Start("doctor", trace); status != kExitOk) return status;
    // A stop signal is honoured between the report and each port that is opened.
    const StopAtSafePoints stopAtSafePoints;
    LinkPort listing;
    std::string error;
    try {
        EnumerateSerialPorts(listing);
    } catch (const SerialPortEnumerationError& e) {
        error = e.what();
    }
    std::cout << ConnectionReport(listing.ports, error) << std::flush;

    bool opens = false;
    for (const SSerInfo& entry : listing.ports) {
        if (opens || ReceivedStopSignal() != 0) break;
        if (!LinkController::IsLinkDevicePath(entry.devicePath)) continue;
        const std::string name = PortNameOfEntry(entry);
        LinkPort port;
        opens = !name.empty() && port.Open(name);
    }
    if (ReceivedStopSignal() != 0) return ReportStopped();
    return CheckedOutput(opens ? kExitOk : kExitNoLink);
}

}  // namespace cli
