/*
 * Plain substring searches on port-list text, sharing no state; a string that doesn't fit yields
 * false or an empty string.
 */
#include "link/LinkPortNames.h"

#include <cctype>

#include "link/Protocol.h"

bool IsLinkDevicePath(const std::string& devicePath)
{
    for (const char* ids : Protocol::kLinkIds) {
        const auto at = devicePath.find(ids);
        // An id at the very start of the path doesn't count; something must precede it.
        if (at != std::string::npos && at > 0) return true;
    }
    return false;
}

std::string UsbIdsOf(const std::string& devicePath)
{
    const auto hex4 = [&](std::size_t at) {
        // Fewer than four characters left counts as no id.
        if (at + 4 > devicePath.size()) return std::string();
        std::string digits = devicePath.substr(at, 4);
        for (char& c : digits) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::string();
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return digits;
    };
    // The markers match in lower case only; just the digits are lowercased.
    const auto vid = devicePath.find("vid_");
    const auto pid = devicePath.find("&pid_");
    if (vid == std::string::npos || pid == std::string::npos) return {};
    const std::string v = hex4(vid + 4);
    const std::string p = hex4(pid + 5);
    return v.empty() || p.empty() ? std::string() : v + ":" + p;
}

std::string PortNameFromFriendlyName(const std::string& friendlyName)
{
    const auto com = friendlyName.find("COM");
    // Any "COM" settles the branch: without a later ")" the result is empty, and the parentheses
    // rule below isn't tried.
    if (com != std::string::npos) {
        // Windows names: from the first "COM" up to the first ")" after it.
        const std::string rest = friendlyName.substr(com);
        const auto close = rest.find(')');
        return close == std::string::npos ? std::string() : rest.substr(0, close);
    }
    // Other names: what stands between the last "(" and the ")" after it.
    const auto open = friendlyName.rfind('(');
    if (open == std::string::npos) return {};
    const auto close = friendlyName.find(')', open + 1);
    if (close == std::string::npos) return {};
    // "Link (ttyUSB0)": open 5, close 13, so 7 characters from 6.
    return friendlyName.substr(open + 1, close - open - 1);
}
