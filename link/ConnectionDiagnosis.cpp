// The parts of the connection check that hold on every platform.
#include "link/ConnectionDiagnosis.h"
#include "link/LinkPortNames.h"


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
    return PortNameFromFriendlyName(entry.friendlyName);
}

