#include "platform/ProfileFile.h"

#include <string_view>

#include "platform/RegularFile.h"

namespace {

std::string_view Trim(std::string_view text)
{
    const char* blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

std::string Limit(std::string_view value)
{
    return std::string(value.substr(0, kProfileValueMaxChars));
}

}  // namespace

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue)
{
    const FileReadResult file = ReadRegularFile(path, kProfileFileMaxBytes, FileReadMode::Truncated);
    if (!file.Ok()) return Limit(defaultValue);

    bool inSection = false;
    bool firstLine = true;
    std::string_view rest(file.bytes);
    while (!rest.empty()) {
        const auto lineEnd = rest.find('\n');
        std::string_view text = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
        if (firstLine) {
            // A UTF-8 byte order mark in front of the first line is not part of it.
            if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
            firstLine = false;
        }
        text = Trim(text);
        if (text.empty()) continue;
        if (text.front() == '[') {
            if (inSection) break;  // only the first section of that name counts
            const auto close = text.find(']');
            const auto name = close == std::string_view::npos ? text.substr(1) : text.substr(1, close - 1);
            inSection = EqualNoCase(Trim(name), section);
            continue;
        }
        if (!inSection || text.front() == ';') continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        if (!EqualNoCase(Trim(text.substr(0, equals)), key)) continue;
        auto value = Trim(text.substr(equals + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return Limit(value);
    }
    return Limit(defaultValue);
}
