// FirmwareInformation.txt when it is not a small text file: a FIFO, an endless device or a
// folder reads as a file that cannot be opened; a file over 64 KiB gives its first part,
// cut cleanly, and says it was cut. Every read finishes promptly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "firmware/FirmwareCatalogue.h"
#include "support/ScratchFolder.h"
#include "unit/firmware/OddFiles.h"

namespace {

constexpr std::size_t kCap = kFirmwareInformationMaxBytes;

struct InformationCase {
    const char* name;
    std::function<bool(const std::string& path)> make;
    bool readable;
    std::string text;  // readable only
    bool truncated;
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

TEST(InformationFile, OnlyARegularFileAndOnlyItsFirst64KiB)
{
    const std::vector<InformationCase> cases = {
        {"normal", Regular("one\ntwo"), true, "one\r\ntwo\r\n", false},
        {"exactly 64 KiB", Regular(std::string(kCap - 1, 'a') + "\n"), true, std::string(kCap - 1, 'a') + "\r\n",
         false},
        // One byte over: the cut falls back to the last line end.
        {"one byte over", Regular("head\r\n" + std::string(kCap - 6, 'a') + "\n"), true, "head\r\n", true},
        // No line end in the first 64 KiB: cut there, but not inside a UTF-8 character.
        {"cut inside a character", Regular(std::string(kCap - 1, 'a') + "\xC3\xA9"), true,
         std::string(kCap - 1, 'a') + "\r\n", true},
        {"FIFO", Odd(OddFile::Fifo), false, "", false},
        {"/dev/zero", Odd(OddFile::DevZero), false, "", false},
        {"folder", Odd(OddFile::Folder), false, "", false},
        {"200 MB file", Odd(OddFile::Huge, "one\r\ntwo\r\n"), true, "one\r\ntwo\r\n", true},
        {"one 50 MB line", Odd(OddFile::LongLine, "Notes: "), true, "Notes: " + std::string(kCap - 7, 'x') + "\r\n",
         true},
    };
    for (const InformationCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.path() + "/" + kFirmwareInformationFileName;
        ASSERT_TRUE(c.make(path));
        Watchdog watchdog(std::string("reading FirmwareInformation.txt that is a ") + c.name);
        try {
            const FirmwareInformation information = LoadFirmwareInformation(path);
            EXPECT_TRUE(c.readable) << "read, though it should not be";
            EXPECT_EQ(information.text, c.text);
            EXPECT_EQ(information.truncated, c.truncated);
        } catch (const FirmwareFileError& error) {
            EXPECT_FALSE(c.readable) << "not read: " << error.what();
            EXPECT_EQ(error.path(), path);
        }
    }
}

}  // namespace
