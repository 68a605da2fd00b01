// The parts of the connection check that hold on every platform.
#include "link/ConnectionDiagnosis.h"
#include "link/LinkPortNames.h"

std::string ExplainPortlessLinkDevice(const PortlessLinkDevice& device)
{
    const auto words = [](const char* english) { return TranslatedText("ConnectionCheck", english); };
    // Ids 10c4:ea60 with product Link read as 10c4:ea60, "Link"; an empty product leaves the ids
    // alone, without a pair of empty quotes.
    const std::string usb = device.ids + (device.product.empty() ? "" : ", \"" + device.product + "\"");
    // An empty driver means no interface of the device had one bound; otherwise its name, such as
    // usbfs, is put into the reason.
    const std::string why =
        device.driver.empty()
            ? words(VELDO_TEXT("ConnectionCheck", "no driver took it as a serial port"))
            : FillText(words(VELDO_TEXT("ConnectionCheck", "the driver \"%1\" has claimed it")), {device.driver});
    // %1 takes the ids and product built above, %2 the reason.
    return FillText(
        words(VELDO_TEXT("ConnectionCheck",
                         "the USB Link (USB %1) is plugged in but has no serial port: %2. A Braille display "
                         "service (brltty) does this with this adapter's chip: remove it (sudo apt remove "
                         "brltty) or stop it, then unplug the USB Link and plug it in again.")),
        {usb, why});
}

std::string PortNameOfEntry(const SSerInfo& entry)
{
    return PortNameFromFriendlyName(entry.friendlyName);
}
