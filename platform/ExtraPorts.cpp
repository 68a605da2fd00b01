#include "platform/ExtraPorts.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "platform/PrintableText.h"

namespace {

constexpr const char* kDefaultIds = "10c4:ea60";

// `text` without the white space before and after it.
std::string Trimmed(const std::string& text)
{
    constexpr const char* kWhiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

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

// The entry's port, or nothing with why it was left out in `why`.
std::optional<SSerInfo> ParseEntry(const std::string& entry, ExtraPortNaming naming, std::string& why)
{
    const auto equals = entry.find('=');
    const std::string path = Trimmed(entry.substr(0, equals));
    const std::string ids = equals == std::string::npos ? kDefaultIds : Trimmed(entry.substr(equals + 1));
    if (path.empty()) {
        why = "no port before \"=\"";
        return std::nullopt;
    }
    if (!IsUsablePath(path, naming)) {
        why = naming == ExtraPortNaming::ComNames ? "not a COM port name (COM1, COM2, ...)"
                                                  : "a path may not hold \"(\", \")\" or \"COM\"";
        return std::nullopt;
    }
    const auto colon = ids.find(':');
    const auto vid = colon == std::string::npos ? std::nullopt : HexId(ids.substr(0, colon));
    const auto pid = colon == std::string::npos ? std::nullopt : HexId(ids.substr(colon + 1));
    if (!vid || !pid) {
        why = "the ids are not VID:PID, four hexadecimal digits each";
        return std::nullopt;
    }
    return SSerInfo{"extra#vid_" + *vid + "&pid_" + *pid + "#" + path, "Extra serial port (" + path + ")"};
}

}  // namespace

SSerInfoList ParseExtraPorts(const std::string& value, ExtraPortNaming naming, std::vector<std::string>* dropped)
{
    SSerInfoList ports;
    std::size_t start = 0;
    while (start <= value.size()) {
        auto end = value.find(';', start);
        if (end == std::string::npos) end = value.size();
        const std::string entry = Trimmed(value.substr(start, end - start));
        std::string why;
        if (auto port = ParseEntry(entry, naming, why)) {
            if (ports.size() < kMaxExtraPorts) {
                ports.push_back(*port);
            } else if (dropped != nullptr) {
                dropped->push_back("\"" + entry + "\" left out: only the first " + std::to_string(kMaxExtraPorts) +
                                   " ports are searched");
            }
        } else if (dropped != nullptr && !entry.empty()) {
            dropped->push_back("\"" + entry + "\" left out: " + why);
        }
        start = end + 1;
    }
    return ports;
}

void AppendExtraPorts(SSerInfoList& ports, const char* value, ExtraPortNaming naming)
{
    if (value == nullptr) return;
    for (auto& port : ParseExtraPorts(value, naming)) ports.push_back(std::move(port));
}

void ReportDroppedExtraPorts(const char* value, ExtraPortNaming naming)
{
    if (value == nullptr) return;
    static std::mutex mutex;
    static std::optional<std::string> reported;
    const std::lock_guard<std::mutex> lock(mutex);
    if (reported == std::string(value)) return;
    reported = value;
    std::vector<std::string> dropped;
    ParseExtraPorts(value, naming, &dropped);
    for (const std::string& line : dropped)
        std::fprintf(stderr, "%s: %s\n", kExtraPortsVariable, PrintableText(line).c_str());
    std::fflush(stderr);
}
