// The port name cut from a friendly name, and the rule that takes a device path for the
// USB Link. Both texts come from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "link/LinkPortNames.h"
#include "link/LinkSearch.h"

namespace {

const char* const kIds[] = {"vid_10c4&pid_ea60", "vid_10c8&pid_ea61"};

// The text without "(", ")" and any "COM" (removed until none is left).
std::string Plain(std::string text)
{
    std::string out;
    for (const char c : text) {
        if (c != '(' && c != ')') out.push_back(c);
    }
    for (std::size_t at = out.find("COM"); at != std::string::npos; at = out.find("COM")) out.erase(at, 3);
    return out;
}

void CheckPortName(const std::string& friendlyName)
{
    const std::string name = PortNameFromFriendlyName(friendlyName);
    FUZZ_CHECK(name.size() < friendlyName.size() || name.empty());
    FUZZ_CHECK(name.find(')') == std::string::npos);
    const std::size_t com = friendlyName.find("COM");
    if (com != std::string::npos) {
        const std::size_t close = friendlyName.find(')', com);
        FUZZ_CHECK(name == (close == std::string::npos ? std::string() : friendlyName.substr(com, close - com)));
    } else {
        FUZZ_CHECK(name.find('(') == std::string::npos);
        if (!name.empty()) FUZZ_CHECK(friendlyName.find("(" + name + ")") != std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string friendlyName = input.ConsumeRandomLengthString(200);
    const std::string description = input.ConsumeRandomLengthString(100);
    const unsigned comNumber = input.ConsumeIntegral<std::uint16_t>();
    const std::string devicePath = input.ConsumeRemainingBytesAsString();

    CheckPortName(friendlyName);

    // Names as the port listing writes them come back whole.
    const std::string plainDescription = Plain(description);
    const std::string plainName = Plain(friendlyName);
    CheckPortName(plainDescription + " (" + plainName + ")");
    FUZZ_CHECK(PortNameFromFriendlyName(plainDescription + " (" + plainName + ")") == plainName);
    const std::string com = "COM" + std::to_string(comNumber);
    FUZZ_CHECK(PortNameFromFriendlyName(plainDescription + " (" + com + ")") == com);

    // The link rule: either id anywhere but at the very start.
    bool contains = false;
    for (const char* ids : kIds) contains = contains || devicePath.find(ids) != std::string::npos;
    const bool link = IsLinkDevicePath(devicePath);
    FUZZ_CHECK(!link || contains);
    FUZZ_CHECK(IsLinkDevicePath("usb#" + devicePath) == contains);
    for (const char* ids : kIds) {
        if (devicePath.rfind(ids, 0) == 0) continue;  // starts with it: the first occurrence is at 0
        if (devicePath.find(ids) != std::string::npos) FUZZ_CHECK(link);
    }
    return 0;
}
