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
    std::size_t others = 0;
    std::vector<const SSerInfo*> candidates;
    for (const SSerInfo& entry : ports) {
        if (LinkController::IsLinkDevicePath(entry.devicePath)) candidates.push_back(&entry);
        else ++others;
    }
    std::ostringstream portLines;
    std::string usable;  // the first port that opens
    for (const SSerInfo* entry : candidates) {
        const std::string name = PortNameOfEntry(*entry);
        const std::string label = name.empty() ? "(no port name)" : ConnectionReportParts::PortLabel(name);
        portLines << "  " << label << "  " << entry->friendlyName << "\n"
                  << "    " << entry->devicePath << "\n";
        if (name.empty()) continue;
        const std::string verdict = ConnectionReportParts::OpenVerdict(name, heldDescriptor);
        if (usable.empty() && verdict.rfind("yes", 0) == 0) usable = label;
        portLines << "    opens: " << verdict << "\n";
    }

    // The verdict comes first, so that the answer is the first thing read.
    std::ostringstream out;
    if (!usable.empty()) {
        out << "The USB Link can be used (" << usable << ").\n";
    } else if (!candidates.empty()) {
        out << "The USB Link cannot be used: why is said below.\n";
    } else if (ConnectionReportParts::LinkWithoutPort()) {
        out << "A USB Link is plugged in, but it has no serial port: why is said below.\n";
    } else if (!enumerationError.empty()) {
        out << "No USB Link was found: the serial ports could not be listed.\n";
    } else {
        out << "No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.\n";
    }
    out << "\nVELDO USB Link connection check\n\n";
    if (!enumerationError.empty()) out << "The serial ports could not be listed: " << enumerationError << "\n\n";
    out << "Ports with the USB Link's ids: " << candidates.size() << "\n" << portLines.str();
    out << "Other serial ports: " << others << " (veldo-link ports lists them)\n";
    out << ConnectionReportParts::MachineReport();
    return out.str();
}
