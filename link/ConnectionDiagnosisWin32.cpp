// The connection check on Windows. There is no /proc to name the program that holds a port
// and no /sys to find a USB Link without a port: the texts say what the open failure says.
#include "link/ConnectionDiagnosis.h"

#include <sstream>

#include "link/LinkController.h"
#include "link/LinkPort.h"

std::vector<PortHolder> FindPortHolders(const std::string&, const std::string&)
{
    return {};
}

std::string ExplainOpenFailure(const std::string& devicePath, const SerialLine::OpenError& error, const std::string&,
                               const std::string&)
{
    using SerialLine::OpenFailure;
    const std::string head = "cannot open " + devicePath + ": ";
    switch (error.failure) {
    case OpenFailure::None:
        return {};
    case OpenFailure::Missing:
        return head + "no such port (was the USB Link unplugged?)";
    case OpenFailure::PermissionDenied:
        return head + "access denied.";
    case OpenFailure::Busy:
        // A COM port is opened without sharing: "access denied" means another program has it.
        return head + "it is in use by another program. Close that program and try again.";
    case OpenFailure::NotATerminal:
        return head + "it is not a serial port.";
    case OpenFailure::Other:
        break;
    }
    return head + "Windows error " + std::to_string(error.systemError) + ".";
}

std::vector<PortlessLinkDevice> FindPortlessLinkDevices(const std::string&)
{
    return {};
}

std::vector<std::string> UdevRuleFolders()
{
    return {};
}

std::string ConnectionReportParts::PortLabel(const std::string& name)
{
    return name;
}

std::string ConnectionReportParts::OpenVerdict(const std::string& name, int heldDescriptor)
{
    LinkPort port;
    if (port.Open(name)) return "yes";
    if (heldDescriptor >= 0 && port.lastOpenError.failure == SerialLine::OpenFailure::Busy) {
        // Windows cannot tell whose claim it is: ours is the likely one.
        return "no, it is in use (this program has a port open)";
    }
    return "no, " + ExplainOpenFailure(LinkPort::PathOf(name), port.lastOpenError);
}

std::string ConnectionReportParts::MachineReport()
{
    return {};
}

bool ConnectionReportParts::LinkWithoutPort()
{
    return false;
}
