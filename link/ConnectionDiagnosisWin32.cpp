// The connection check on Windows. There is no /proc to name the program that holds a port
// and no /sys to find a USB Link without a port: the texts say what the open failure says.
#include "link/ConnectionDiagnosis.h"

std::vector<PortHolder> FindPortHolders(const std::string&, const std::string&)
{
    return {};
}

std::string ExplainOpenFailure(const std::string& devicePath, const SerialLine::OpenError& error, const std::string&,
                               const std::string&, const std::vector<std::string>&)
{
    using SerialLine::OpenFailure;
    const auto words = [](const char* english) { return TranslatedText("ConnectionCheck", english); };
    const std::string head = FillText(words(VELDO_TEXT("ConnectionCheck", "cannot open %1: ")), {devicePath});
    switch (error.failure) {
    case OpenFailure::None: return {};
    case OpenFailure::Missing:
        return head + words(VELDO_TEXT("ConnectionCheck", "no such port (was the USB Link unplugged?)"));
    case OpenFailure::PermissionDenied: return head + words(VELDO_TEXT("ConnectionCheck", "access denied."));
    case OpenFailure::Busy:
        // A COM port is opened without sharing: "access denied" means another program has it.
        return head + words(VELDO_TEXT("ConnectionCheck",
                                       "it is in use by another program. Close that program and try again."));
    case OpenFailure::NotATerminal: return head + words(VELDO_TEXT("ConnectionCheck", "it is not a serial port."));
    case OpenFailure::Other: break;
    }
    return head +
           FillText(words(VELDO_TEXT("ConnectionCheck", "Windows error %1.")), {std::to_string(error.systemError)});
}

std::string PortDriver(const std::string&, const std::string&)
{
    return {};
}

std::vector<PortlessLinkDevice> FindPortlessLinkDevices(const std::string&)
{
    return {};
}

std::vector<std::string> UdevRuleFolders()
{
    return {};
}

std::string InstalledUdevRule(const std::vector<std::string>&)
{
    return {};
}

std::vector<int> ProcessesNamed(const std::string&, const std::string&)
{
    return {};
}
