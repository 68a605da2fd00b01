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

std::string ExplainOpenFailure(const std::string& devicePath, const SerialLine::OpenError& error, const std::string&)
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

std::string ConnectionReport(const SSerInfoList& ports, const std::string& enumerationError, int heldDescriptor)
{
    std::ostringstream out;
    out << "VELDO USB Link connection check\n\n";
    if (!enumerationError.empty()) out << "The serial ports could not be listed: " << enumerationError << "\n\n";

    std::size_t others = 0;
    std::vector<const SSerInfo*> candidates;
    for (const SSerInfo& entry : ports) {
        if (LinkController::IsLinkDevicePath(entry.devicePath)) candidates.push_back(&entry);
        else ++others;
    }
    out << "Ports with the USB Link's ids: " << candidates.size() << "\n";
    for (const SSerInfo* entry : candidates) {
        const std::string name = PortNameOfEntry(*entry);
        out << "  " << (name.empty() ? "(no port name)" : name) << "  " << entry->friendlyName << "\n"
            << "    " << entry->devicePath << "\n";
        if (name.empty()) continue;
        LinkPort port;
        if (port.Open(name)) {
            out << "    opens: yes\n";
        } else if (heldDescriptor >= 0 && port.lastOpenError.failure == SerialLine::OpenFailure::Busy) {
            // Windows cannot tell whose claim it is: ours is the likely one.
            out << "    opens: no, it is in use (this program has a port open)\n";
        } else {
            out << "    opens: no, " << ExplainOpenFailure(LinkPort::PathOf(name), port.lastOpenError) << "\n";
        }
    }
    out << "Other serial ports: " << others << " (veldo-link ports lists them)\n";
    return out.str();
}
