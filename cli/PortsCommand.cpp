// veldo-link ports: one line per port-list entry, in the order of the list:
//   link|-  TAB  port name  TAB  device path  TAB  friendly name
// "link" marks the entries the link controller would take for the USB Link.
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "link/LinkController.h"
#include "link/SerialPortEnumeration.h"

namespace cli {

int RunPortsCommand(const CommandArgs& args)
{
    for (const std::string& arg : args) {
        if (IsHelpOption(arg)) {
            std::cout << "Usage: veldo-link ports\n"
                         "Lists the serial ports, one a line, with four tab-separated fields:\n"
                         "\"link\" when the port is taken for the USB Link (otherwise \"-\"), the port's\n"
                         "name, its device path and its friendly name. Ports named in VELDO_EXTRA_PORTS\n"
                         "(PATH[=VID:PID], separated by \";\") come last.\n"
                      << kExitStatusHelp;
            return CheckedOutput(kExitOk);
        }
        return UsageError("ports: unexpected argument '" + arg + "'");
    }

    LinkPort port;
    try {
        EnumerateSerialPorts(port);
    } catch (const SerialPortEnumerationError& error) {
        PrintError(error.what());
        return kExitListFailed;
    }
    for (const SSerInfo& entry : port.ports) {
        std::cout << (LinkController::IsLinkDevicePath(entry.devicePath) ? "link" : "-") << '\t'
                  << LinkController::PortNameFromFriendlyName(entry.friendlyName) << '\t' << entry.devicePath << '\t'
                  << entry.friendlyName << '\n';
    }
    return CheckedOutput(kExitOk);
}

}  // namespace cli
