#include "platform/ExtraPorts.h"

#include <cctype>
#include <optional>

namespace {

constexpr const char* kDefaultIds = "10c4:ea60";

// Four hexadecimal digits, returned in lower case; nothing when the text is anything else.
std::optional<std::string> HexId(const std::string& text)
{
    if (text.size() != 4) return std::nullopt;
    std::string lower;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// "COM" and a number from 1, without leading zeros: a name the "COM" rule cuts out whole.
bool IsComName(const std::string& name)
{
    if (name.size() < 4 || name.size() > 6 || name.compare(0, 3, "COM") != 0 || name[3] == '0') return false;
    for (std::size_t i = 3; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool IsUsablePath(const std::string& path, ExtraPortNaming naming)
{
    if (naming == ExtraPortNaming::ComNames) return IsComName(path);
    // The port is opened by the name cut from its friendly name ("(PATH)", or from "COM" up
    // to the ")" after it): a path holding "(", ")" or "COM" would come back cut short, or as
    // another port's name, so such a path is malformed here.
    return path.find_first_of("()") == std::string::npos && path.find("COM") == std::string::npos;
}

std::optional<SSerInfo> ParseEntry(const std::string& entry, ExtraPortNaming naming)
{
    const auto equals = entry.find('=');
    const std::string path = entry.substr(0, equals);
    const std::string ids = equals == std::string::npos ? kDefaultIds : entry.substr(equals + 1);
    if (path.empty() || !IsUsablePath(path, naming)) return std::nullopt;
    const auto colon = ids.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto vid = HexId(ids.substr(0, colon));
    const auto pid = HexId(ids.substr(colon + 1));
    if (!vid || !pid) return std::nullopt;
    return SSerInfo{"extra#vid_" + *vid + "&pid_" + *pid + "#" + path, "Extra serial port (" + path + ")"};
}

}  // namespace

SSerInfoList ParseExtraPorts(const std::string& value, ExtraPortNaming naming)
{
    SSerInfoList ports;
    std::size_t start = 0;
    while (start <= value.size()) {
        auto end = value.find(';', start);
        if (end == std::string::npos) end = value.size();
        if (auto port = ParseEntry(value.substr(start, end - start), naming)) ports.push_back(*port);
        start = end + 1;
    }
    return ports;
}

void AppendExtraPorts(SSerInfoList& ports, const char* value, ExtraPortNaming naming)
{
    if (value == nullptr) return;
    for (auto& port : ParseExtraPorts(value, naming)) ports.push_back(std::move(port));
}
