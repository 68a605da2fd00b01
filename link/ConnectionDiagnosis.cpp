// The parts of the connection check that hold on every platform.
#include "link/ConnectionDiagnosis.h"

#include <sstream>
#include <vector>

#include "link/LinkController.h"

std::string ExplainPortlessLinkDevice(const PortlessLinkDevice& device)
{
    std::string text = "the USB Link (USB " + device.ids + (device.product.empty() ? "" : ", \"" + device.product + "\"") +
                       ") is plugged in but has no serial port: ";
    if (device.driver.empty()) {
        text += "no driver took it as a serial port";
    } else {
        text += "the driver \"" + device.driver + "\" has claimed it";
    }
    text += ". A Braille display service (brltty) does this with this adapter's chip: remove it "
            "(sudo apt remove brltty) or stop it, then unplug the USB Link and plug it in again.";
    return text;
}

std::string PortNameOfEntry(const SSerInfo& entry)
{
    return LinkController::PortNameFromFriendlyName(entry.friendlyName);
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
        out << "  " << (name.empty() ? "(no port name)" : ConnectionReportParts::PortLabel(name)) << "  "
            << entry->friendlyName << "\n"
            << "    " << entry->devicePath << "\n";
        if (name.empty()) continue;
        out << "    opens: " << ConnectionReportParts::OpenVerdict(name, heldDescriptor) << "\n";
    }
    out << "Other serial ports: " << others << " (veldo-link ports lists them)\n";
    out << ConnectionReportParts::MachineReport();
    return out.str();
}
