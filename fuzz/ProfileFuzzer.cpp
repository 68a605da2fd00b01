// The config.ini reader: section, key and default come from the input, the rest is the file.
// The value found is short, comes from one line of the file (or is the default), does not
// depend on the case of the names, and a section and key written out in front of the file
// are always found.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/ProfileFile.h"

namespace {

const fuzz::ScratchFile& File()
{
    static const fuzz::ScratchFile file("config.ini");
    return file;
}

std::string AsciiCase(std::string text, bool upper)
{
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The name or value without the characters that the file's syntax gives a meaning to.
std::string Plain(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (std::string_view(" \t\r\n\f\v[]=;\"'").find(c) == std::string_view::npos) out.push_back(c);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(40);
    const std::string key = input.ConsumeRandomLengthString(40);
    const std::string fallback = input.ConsumeRandomLengthString(400);
    const std::string content = input.ConsumeRemainingBytesAsString();
    const std::string& path = File().Write(content);

    const std::string value = ReadProfileString(path, section, key, fallback);
    FUZZ_CHECK(value.size() <= kProfileValueMaxChars);
    const bool isDefault = value == fallback.substr(0, kProfileValueMaxChars);
    FUZZ_CHECK(isDefault || (content.find(value) != std::string::npos && value.find('\n') == std::string::npos));
    FUZZ_CHECK(ReadProfileString(path, AsciiCase(section, true), AsciiCase(key, false), fallback) == value);

    const std::string plainSection = Plain(section);
    const std::string plainKey = Plain(key);
    if (!plainSection.empty() && !plainKey.empty()) {
        const std::string plainValue = Plain(fallback);
        File().Write("[" + plainSection + "]\n" + plainKey + " = " + plainValue + "\n" + content);
        FUZZ_CHECK(ReadProfileString(path, plainSection, plainKey, "?") == plainValue.substr(0, kProfileValueMaxChars));
    }

    // A missing file gives the default.
    FUZZ_CHECK(ReadProfileString(path + ".missing", section, key, fallback) ==
               fallback.substr(0, kProfileValueMaxChars));
    return 0;
}
