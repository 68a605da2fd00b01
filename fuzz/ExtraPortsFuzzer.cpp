// VELDO_EXTRA_PORTS values: the input is the variable's value. Compares the entries with a
// plain model of the syntax, and checks that the link controller finds its way back from
// each entry to the path it names (its port name) and to its ids (the link rule).
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "link/LinkPortNames.h"
#include "link/LinkSearch.h"
#include "platform/ExtraPorts.h"

namespace {

struct ModelEntry {
    std::string path;
    std::string vid;
    std::string pid;
};

bool FourHex(const std::string& text)
{
    if (text.size() != 4) return false;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A path the friendly name can carry: the port name cut from "(...)" gives it back whole.
bool NameablePath(const std::string& path)
{
    return path.find_first_of("()") == std::string::npos && path.find("COM") == std::string::npos;
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(std::string text)
{
    while (!text.empty() && IsWhiteSpace(text.back())) text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && IsWhiteSpace(text[first])) ++first;
    return text.substr(first);
}

std::vector<ModelEntry> Model(const std::string& value)
{
    std::vector<ModelEntry> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(value.find(';', start), value.size());
        const std::string entry = value.substr(start, end - start);
        const std::size_t equals = entry.find('=');
        const std::string path = Trim(entry.substr(0, equals));
        const std::string ids = equals == std::string::npos ? "10c4:ea60" : Trim(entry.substr(equals + 1));
        const std::size_t colon = ids.find(':');
        if (entries.size() < kMaxExtraPorts && !path.empty() && NameablePath(path) && colon != std::string::npos &&
            FourHex(ids.substr(0, colon)) && FourHex(ids.substr(colon + 1))) {
            entries.push_back({path, Lower(ids.substr(0, colon)), Lower(ids.substr(colon + 1))});
        }
        if (end == value.size()) break;
        start = end + 1;
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string value(reinterpret_cast<const char*>(data), size);
    const SSerInfoList ports = ParseExtraPorts(value);
    const std::vector<ModelEntry> model = Model(value);
    FUZZ_CHECK(ports.size() == model.size());
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const ModelEntry& m = model[i];
        FUZZ_CHECK(ports[i].devicePath == "extra#vid_" + m.vid + "&pid_" + m.pid + "#" + m.path);
        FUZZ_CHECK(ports[i].friendlyName == "Extra serial port (" + m.path + ")");
        // The link controller opens the port by the name it cuts from the friendly name:
        // that must be this entry's path, never another port's name.
        FUZZ_CHECK(PortNameFromFriendlyName(ports[i].friendlyName) == m.path);
        const bool linkIds = (m.vid == "10c4" && m.pid == "ea60") || (m.vid == "10c8" && m.pid == "ea61");
        if (linkIds) FUZZ_CHECK(IsLinkDevicePath(ports[i].devicePath));
    }

    SSerInfoList appended = {{"usb#vid_0000&pid_0000#1#x", "Other (ttyS0)"}};
    AppendExtraPorts(appended, value.c_str());
    const std::size_t cut = value.find('\0');  // the environment's text ends at its first NUL
    FUZZ_CHECK(appended.size() == 1 + ParseExtraPorts(value.substr(0, cut)).size());
    AppendExtraPorts(appended, nullptr);
    return 0;
}
