// config.ini when it is not a small text file: a FIFO, an endless device or a folder reads
// as a missing file (defaults), a file over 64 KiB is read up to 64 KiB. Every read
// finishes promptly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ProfileFile.h"
#include "support/ScratchFolder.h"
#include "unit/firmware/OddFiles.h"

namespace {

constexpr std::size_t kCap = kProfileFileMaxBytes;

struct ProfileCase {
    const char* name;
    std::function<bool(const std::string& path)> make;
    std::string value;  // of MAIN in [PRODUCT LINK], "DEF" by default
};

std::function<bool(const std::string&)> Regular(std::string bytes)
{
    return [bytes = std::move(bytes)](const std::string& path) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return std::filesystem::file_size(path) == bytes.size();
    };
}

std::function<bool(const std::string&)> Odd(OddFile kind, std::string head = {})
{
    return [kind, head = std::move(head)](const std::string& path) { return MakeOddFile(kind, path, head); };
}

TEST(ProfileOddFiles, OnlyARegularFileAndOnlyItsFirst64KiB)
{
    const std::string section = "[PRODUCT LINK]\n";
    const std::string filler = ";" + std::string(kCap, 'c') + "\n";
    const std::vector<ProfileCase> cases = {
        {"normal", Regular(section + "MAIN=example.org\n"), "example.org"},
        // Exactly 64 KiB, its last line the key.
        {"key just before the cap",
         Regular(section + ";" + std::string(kCap - section.size() - 13, 'c') + "\nMAIN=early\n"), "early"},
        {"key after the cap", Regular(section + filler + "MAIN=late\n"), "DEF"},
        {"FIFO", Odd(OddFile::Fifo), "DEF"},
        {"/dev/zero", Odd(OddFile::DevZero), "DEF"},
        {"folder", Odd(OddFile::Folder), "DEF"},
        {"200 MB file", Odd(OddFile::Huge, section + "MAIN=example.org\n"), "example.org"},
        {"one 50 MB line", Odd(OddFile::LongLine, section + "MAIN="), std::string(kProfileValueMaxChars, 'x')},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.path() + "/config.ini";
        ASSERT_TRUE(c.make(path));
        Watchdog watchdog(std::string("reading config.ini that is a ") + c.name);
        EXPECT_EQ(ReadProfileString(path, "PRODUCT LINK", "MAIN", "DEF"), c.value);
    }
}

}  // namespace
