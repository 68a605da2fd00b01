// Paths and names outside ASCII between the core's UTF-8 text and the system: a folder
// or a file named in German, Chinese or Japanese is made, listed, found and read back by
// the same text. On Windows each step goes through the system's wide names; through the
// ANSI code page the names would come back as question marks, or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/DataFolders.h"
#include "firmware/FirmwareCatalogue.h"
#include "platform/ConsoleText.h"
#include "platform/NativePath.h"
#include "platform/OutputFile.h"
#include "platform/RegularFile.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Made through the product's own writer, which takes the core's UTF-8 path.
void WriteFile(const std::string& path, const std::string& bytes)
{
    OutputFile file;
    std::string reason;
    ASSERT_TRUE(file.Create(path, reason)) << path << ": " << reason;
    ASSERT_TRUE(file.Write(bytes.data(), bytes.size(), reason)) << path << ": " << reason;
}

const std::vector<std::string> kFolderNames = {"Programme Ä", "Tools Ä Ö", "张伟", "ユーザー"};
const std::vector<std::string> kFileNames = {"Zündung_Ä_V1.mmc", "固件_V1.mmc", "ファーム_V2.xup"};

}  // namespace

TEST(NamesOutsideAscii, PathsRoundTripThroughTheSystemsNames)
{
    for (const std::string& name : {std::string("C:/users/Jürgen/AppData"), std::string("固件_V1.mmc"),
                                    std::string("Z:/work/Tools Ä Ö/ファーム.xup"), std::string("plain.mmc")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Utf8FromPath(PathFromUtf8(name)), name);
        EXPECT_EQ(Utf8FromPath(PathFromUtf8(name).filename()), name.substr(name.rfind('/') + 1));
    }
#ifdef _WIN32
    // The system's own name holds the characters, not code-page bytes.
    EXPECT_EQ(PathFromUtf8("固件_V1.mmc").native(), std::wstring(L"\u56fa\u4ef6_V1.mmc"));
    EXPECT_EQ(PathFromUtf8("Z\xC3\xBCndung").native(), std::wstring(L"Z\u00fcndung"));
    EXPECT_EQ(NativeSeparators("C:/users/Jürgen/AppData/Roaming"), "C:\\users\\Jürgen\\AppData\\Roaming");
#else
    EXPECT_EQ(NativeSeparators("/home/jürgen/.local/share"), "/home/jürgen/.local/share");
#endif
}

TEST(NamesOutsideAscii, FilesInSuchFoldersAreWrittenListedFoundAndRead)
{
    ScratchFolder scratch;
    for (const std::string& folderName : kFolderNames) {
        SCOPED_TRACE(folderName);
        const std::string program = scratch.path() + "/" + folderName;
        const std::string firmware = program + "/Firmware";
        std::error_code error;
        fs::create_directories(PathFromUtf8(firmware), error);
        ASSERT_FALSE(error) << error.message();
        for (const std::string& fileName : kFileNames) WriteFile(firmware + "/" + fileName, "bytes of " + fileName);

        // The folder holds data, so it is the data folder as it stands.
        EXPECT_EQ(DataFolderFor(program), program);

        std::vector<std::string> esc, card;
        ScanFirmwareFolder(firmware, esc, card);
        std::sort(esc.begin(), esc.end());
        EXPECT_EQ(esc, (std::vector<std::string>{" Zündung_Ä_V1", " 固件_V1"}));
        EXPECT_EQ(card, (std::vector<std::string>{" ファーム_V2"}));

        for (const std::string& fileName : kFileNames) {
            SCOPED_TRACE(fileName);
            const std::string path = ResolveFirmwareFile({firmware}, fileName);
            EXPECT_EQ(path, firmware + "/" + fileName);
            const FileReadResult read = ReadRegularFile(path, 1024);
            EXPECT_TRUE(read.Ok()) << read.reason;
            EXPECT_EQ(read.bytes, "bytes of " + fileName);
        }
    }
}

TEST(ConsoleText, WholeCharactersAreHandedOnAndACutOneWaits)
{
    const struct {
        const char* bytes;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {"abc\n", 4},
        {"Z\xC3\xBC", 3},         // "Zü", whole
        {"Z\xC3", 1},             // the ü's first byte waits
        {"\xE5\x9B\xBA", 3},      // 固, whole
        {"a\xE5\x9B", 1},         // 固 cut after two bytes
        {"a\xE5", 1},             // ... and after one
        {"\xF0\x9F\x94\x8C", 4},  // a 4-byte character, whole
        {"x\xF0\x9F\x94", 1},     // ... cut after three bytes
        {"\x80\x80\x80\x80", 4},  // stray continuation bytes are not held back
        {"ok\xFF", 3},            // nor is a byte that begins nothing
        {"\xC3\xBC\xC3\xBC", 4},
    };
    for (const auto& c : cases) {
        const std::string bytes = c.bytes;
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(WholeUtf8Length(bytes.data(), bytes.size()), c.whole);
    }
}
