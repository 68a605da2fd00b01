// The program folder, the Firmware folder's catalogue, the information text and the
// mapping from a chooser entry back to a file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "platform/ExecutablePath.h"
#include "support/ScratchFolder.h"

using Entries = std::vector<std::string>;

TEST(ProgramFolder, IsTheExecutablesFolderWithoutTrailingSeparator)
{
    EXPECT_EQ(ProgramFolderOf("/opt/veldo/bin/Dravolen_Setup"), "/opt/veldo/bin");
    EXPECT_EQ(ProgramFolderOf("/Dravolen_Setup"), "");
    EXPECT_EQ(ProgramFolderOf("Dravolen_Setup"), "");
    EXPECT_EQ(ProgramFolderOf(""), "");
    EXPECT_EQ(ProgramFolderOf("/a.b/c.d/run"), "/a.b/c.d");

    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(folder + "/" + std::filesystem::path(ExecutablePath()).filename().string(), ExecutablePath());
    EXPECT_EQ(FirmwareFilePath("A.mmc"), folder + "/Firmware/A.mmc");
    EXPECT_EQ(FirmwareFilePath("/p", "x.xup"), "/p/Firmware/x.xup");
}

TEST(Catalogue, ListsFilesByTheirLastThreeCharacters)
{
    ScratchFolder folder;
    for (const char* name : {"A.mmc", "B.xup", "C.MMC", "D.txt", "Emmc", "fw1.2.3.mmc", ".mmc", "F.XUP", "Gxup", "H.mmc.bak"}) {
        folder.Write(name, ":00000001FF\r\n");
    }
    std::filesystem::create_directory(folder.path() + "/Sub.mmc");  // folders count like files
    Entries esc, card;
    ScanFirmwareFolder(folder.path(), esc, card);
    EXPECT_EQ(esc, (Entries{" ", " A", " Emmc", " fw1.2.3", " Sub"}));
    EXPECT_EQ(card, (Entries{" B", " Gxup"}));
}

TEST(Catalogue, SortsAsASortedListControlIgnoringCase)
{
    ScratchFolder folder;
    for (const char* name : {"vextor_V2.0.mmc", "Vextor_V1.5.mmc", "alpha.mmc", "Zeta.mmc", "beta.mmc", "V10.mmc", "v1.mmc"}) {
        folder.Write(name, ":\r\n");
    }
    Entries esc, card;
    ScanFirmwareFolder(folder.path(), esc, card);
    EXPECT_EQ(esc, (Entries{" alpha", " beta", " v1", " V10", " Vextor_V1.5", " vextor_V2.0", " Zeta"}));
    EXPECT_TRUE(card.empty());

    Entries list;
    for (const char* entry : {" b", " C", " a", " B"}) InsertSorted(list, entry);
    EXPECT_EQ(list, (Entries{" a", " b", " B", " C"}));
}

TEST(Catalogue, MissingOrEmptyFolderLeavesTheListsEmpty)
{
    ScratchFolder folder;
    Entries esc, card;
    ScanFirmwareFolder(folder.path(), esc, card);
    EXPECT_TRUE(esc.empty());
    EXPECT_TRUE(card.empty());
    ScanFirmwareFolder(folder.path() + "/nothing-here", esc, card);
    EXPECT_TRUE(esc.empty());
    EXPECT_TRUE(card.empty());
}

TEST(Catalogue, FindsTheSampleFilesBesideTheProgram)
{
    // The build copies res/Firmware beside every executable.
    Entries esc, card;
    ScanFirmwareFolder(esc, card);
    EXPECT_FALSE(esc.empty());
    EXPECT_FALSE(card.empty());
    // Every sample is a well-formed update file.
    for (const std::string& entry : esc) {
        const EscFileCheck check = CheckEscUpdateFile(FirmwareFilePath(EntryToFileName(entry, ".mmc")));
        EXPECT_EQ(check.status, EscFileStatus::Ok) << entry;
        EXPECT_GT(check.total, 0u) << entry;
    }
    for (const std::string& entry : card) {
        std::vector<std::uint8_t> image;
        EXPECT_EQ(DecodeCardImage(FirmwareFilePath(EntryToFileName(entry, ".xup")), image), CardDecodeStatus::Ok) << entry;
        EXPECT_FALSE(image.empty()) << entry;
        EXPECT_EQ(CheckCardRecords(image).status, CardRecordStatus::Ok) << entry;
    }
}

TEST(EntryToFileName, RemovesLeadingSpacesAndAddsTheExtension)
{
    struct Case {
        const char* entry;
        const char* extension;
        const char* fileName;
    };
    const std::vector<Case> cases = {
        {" A", ".mmc", "A.mmc"},
        {" Emmc", ".mmc", "Emmc.mmc"},  // names a file that does not exist for a file called Emmc
        {" fw1.2.3", ".mmc", "fw1.2.3.mmc"},
        {" B", ".xup", "B.xup"},
        {"   spaced out ", ".xup", "spaced out .xup"},
        {"NoSpace", ".mmc", "NoSpace.mmc"},
        {" ", ".mmc", ""},
        {"    ", ".xup", ""},
        {"", ".mmc", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EntryToFileName(c.entry, c.extension), c.fileName) << '"' << c.entry << '"';
}

TEST(FirmwareInformation, EveryLineEndsWithCrLf)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"one", "one\r\n"},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"one\ntwo", "one\r\ntwo\r\n"},
        {"one\r\n\r\n", "one\r\n\r\n"},
        {"caf\xe9\r\n", "caf\xe9\r\n"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFirmwareInformation(folder.Write("FirmwareInformation.txt", c.bytes)), c.text);
    }
}

TEST(FirmwareInformation, MissingFileRaisesAnErrorNamingIt)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/FirmwareInformation.txt";
    try {
        ReadFirmwareInformation(path);
        FAIL() << "no error raised";
    } catch (const FirmwareFileError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
    }
    // The copy beside the program is there after a build.
    EXPECT_FALSE(ReadFirmwareInformation().empty());
}
