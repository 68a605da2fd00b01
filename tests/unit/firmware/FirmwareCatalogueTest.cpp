// The program folder, the Firmware folder's catalogue, the information text and the
// mapping from a chooser entry back to a file name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "firmware/DataFolders.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "platform/ExecutablePath.h"
#include "platform/RegularFile.h"
#include "support/ScratchFolder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using Entries = std::vector<std::string>;

// The folder is whatever stands before the last slash, so a program in the root and a bare name
// both give an empty string. For the root this still works when a path is put together again: "" +
// "/" + "Dravolen_Setup" is "/Dravolen_Setup". Dots in folder names have no effect.
TEST(ProgramFolder, IsTheExecutablesFolderWithoutTrailingSeparator)
{
    EXPECT_EQ(ProgramFolderOf("/opt/veldo/bin/Dravolen_Setup"), "/opt/veldo/bin");
    EXPECT_EQ(ProgramFolderOf("/Dravolen_Setup"), "");
    EXPECT_EQ(ProgramFolderOf("Dravolen_Setup"), "");
    EXPECT_EQ(ProgramFolderOf(""), "");
    EXPECT_EQ(ProgramFolderOf("/a.b/c.d/run"), "/a.b/c.d");

    // The same rule on the running test program. Folder, one slash and file name must give
    // ExecutablePath() back exactly, so that path needs a forward slash before the file name on
    // every platform that runs this test.
    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(folder + "/" + std::filesystem::path(ExecutablePath()).filename().string(), ExecutablePath());
    // With one argument the path starts at the program's own folder, with two at the folder given.
    EXPECT_EQ(FirmwareFilePath("A.mmc"), folder + "/Firmware/A.mmc");
    EXPECT_EQ(FirmwareFilePath("/p", "x.xup"), "/p/Firmware/x.xup");
}

// The suffix check is case-sensitive and asks for no dot: "Emmc" and "Gxup" are listed, "C.MMC"
// and "F.XUP" are not. In "H.mmc.bak" the last three characters are "bak", so it is left out too.
TEST(Catalogue, ListsFilesByTheirLastThreeCharacters)
{
    ScratchFolder folder;
    for (const char* name : {"A.mmc", "B.xup", "C.MMC", "D.txt", "Emmc", "fw1.2.3.mmc", "F.XUP", "Gxup", "H.mmc.bak"}) {
        folder.Write(name, ":00000001FF\r\n");
    }
    Entries esc, card;
    ScanFirmwareFolder(folder.path(), esc, card);
    // An entry is a space followed by the name without its extension. Only the last extension
    // goes, so fw1.2.3.mmc becomes " fw1.2.3", and a name without a dot, such as Emmc, stays
    // whole.
    EXPECT_EQ(esc, (Entries{" A", " Emmc", " fw1.2.3"}));
    EXPECT_EQ(card, (Entries{" B", " Gxup"}));
}

// Only what can be read as an update file is offered: a regular file or a link to one.
// Anything else with an update file's name, and a name with nothing before its extension
// (its entry names no file), is left out.
TEST(Catalogue, ListsOnlyRegularFilesAndLinksToThem)
{
    namespace fs = std::filesystem;
    enum class Kind { File, LinkToFile, Dangling, LinkLoop, Folder, LinkToFolder, Fifo, LinkToDevice };
    struct Case {
        const char* name;
        Kind kind;
        bool listed;
    };
    // The names made of an extension alone are regular files and pass the suffix check; they are
    // left out because their entry would be only spaces, which EntryToFileName turns into an empty
    // name.
    std::vector<Case> cases = {
        {"Plain.mmc", Kind::File, true},     {"Plain.xup", Kind::File, true}, {".mmc", Kind::File, false},
        {".xup", Kind::File, false},         {" .mmc", Kind::File, false},    {"Folder.mmc", Kind::Folder, false},
        {"Folder.xup", Kind::Folder, false},
    };
#ifndef _WIN32  // links without privilege, FIFOs and devices: POSIX systems
    cases.insert(cases.end(), {
                                  {"Linked.mmc", Kind::LinkToFile, true},
                                  {"Linked.xup", Kind::LinkToFile, true},
                                  {"Dangling.mmc", Kind::Dangling, false},
                                  {"Dangling.xup", Kind::Dangling, false},
                                  {"Loop.mmc", Kind::LinkLoop, false},
                                  {"LinkToFolder.mmc", Kind::LinkToFolder, false},
                                  {"Fifo.mmc", Kind::Fifo, false},
                                  {"Fifo.xup", Kind::Fifo, false},
                                  {"Device.mmc", Kind::LinkToDevice, false},
                              });
#endif
    // The link targets lie outside the scanned folder, and Target.bin has no update file's suffix.
    // A listed link therefore owes its place to its own name and to the kind of file it leads to.
    ScratchFolder scratch;
    scratch.Write("elsewhere/Target.bin", ":00000001FF\r\n");
    fs::create_directory(scratch.path() + "/elsewhere/Dir");
    const std::string folder = scratch.path() + "/Firmware";
    fs::create_directory(folder);
    Entries expectedEsc, expectedCard;
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        switch (c.kind) {
        case Kind::File: scratch.Write(std::string("Firmware/") + c.name, ":00000001FF\r\n"); break;
        case Kind::LinkToFile: fs::create_symlink(scratch.path() + "/elsewhere/Target.bin", path); break;
        case Kind::Dangling: fs::create_symlink(scratch.path() + "/elsewhere/nothing", path); break;
        // A link to itself can never be resolved, so asking for its target's type ends in an
        // error, which the scan has to take as "not a file" instead of failing.
        case Kind::LinkLoop: fs::create_symlink(path, path); break;
        case Kind::Folder: fs::create_directory(path); break;
        case Kind::LinkToFolder: fs::create_symlink(scratch.path() + "/elsewhere/Dir", path); break;
#ifndef _WIN32
        // Opening a FIFO for reading normally blocks until something writes to it, so the scan
        // must judge by file type; one that opened each candidate would hang here.
        case Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << c.name; break;
        case Kind::LinkToDevice: fs::create_symlink("/dev/null", path); break;
#else
        // No case uses these two kinds on Windows; the default only completes the switch there.
        default: break;
#endif
        }
        // The expected lists are built with the catalogue's own naming functions, so this test
        // checks which files are chosen. How entries are spelled is pinned by the literal lists in
        // the test above.
        if (c.listed) (IsEscFileName(c.name) ? expectedEsc : expectedCard).push_back(CatalogueEntry(c.name));
    }
    // std::sort orders by byte value, the catalogue without regard to case. The two agree for the
    // listed names here, Linked and Plain; a new listed name that begins with a small letter could
    // make them differ.
    std::sort(expectedEsc.begin(), expectedEsc.end());
    std::sort(expectedCard.begin(), expectedCard.end());
    Entries esc, card;
    ScanFirmwareFolder(folder, esc, card);
    EXPECT_EQ(esc, expectedEsc);
    EXPECT_EQ(card, expectedCard);
}

TEST(Catalogue, SortsAsASortedListControlIgnoringCase)
{
    ScratchFolder folder;
    for (const char* name :
         {"vextor_V2.0.mmc", "Vextor_V1.5.mmc", "alpha.mmc", "Zeta.mmc", "beta.mmc", "V10.mmc", "v1.mmc"}) {
        folder.Write(name, ":\r\n");
    }
    Entries esc, card;
    ScanFirmwareFolder(folder.path(), esc, card);
    // By byte value all the capitals would come first, with " V10" ahead of " alpha". Here "v1"
    // precedes "V10" as its prefix, and the two Vextor names are decided by '1' before '2', not by
    // their first letter.
    EXPECT_EQ(esc, (Entries{" alpha", " beta", " v1", " V10", " Vextor_V1.5", " vextor_V2.0", " Zeta"}));
    EXPECT_TRUE(card.empty());

    Entries list;
    // Entries that differ only in case count as equal, and a new one goes after those already
    // there: " b" came first, so " B" lands behind it.
    for (const char* entry : {" b", " C", " a", " B"}) InsertSorted(list, entry);
    EXPECT_EQ(list, (Entries{" a", " b", " B", " C"}));

    // Many at once, into an empty list and after entries already there: as one by one.
    std::mt19937 random(3);
    Entries many;
    for (int i = 0; i < 300; ++i) {
        std::string entry = " ";
        // Nine characters, indexed 0 to 8, in names of one to four: few enough to give many
        // duplicates and pairs differing only in case, where the order of equal entries shows. The
        // last two are bytes above 0x7F, which are negative where char is signed.
        for (int j = 0, n = 1 + static_cast<int>(random() % 4); j < n; ++j) entry += "aAbB1_.\xe9\xc3"[random() % 9];
        many.push_back(entry);
    }
    // The second start is already in list order, and the new entries must be merged around and
    // between its three.
    for (const Entries& start : {Entries{}, Entries{" A", " b", " zz"}}) {
        Entries oneByOne = start, atOnce = start;
        for (const std::string& entry : many) InsertSorted(oneByOne, entry);
        InsertSorted(atOnce, many);
        EXPECT_EQ(atOnce, oneByOne);
    }
}

TEST(Catalogue, MissingOrEmptyFolderLeavesTheListsEmpty)
{
    ScratchFolder folder;
    Entries esc, card;
    ScanFirmwareFolder(folder.path(), esc, card);
    EXPECT_TRUE(esc.empty());
    EXPECT_TRUE(card.empty());
    // A folder that does not exist is treated like an empty one: the scan returns normally, with
    // no exception for the caller to handle.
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
        // The way back from entry to file assumes a dot and a lower-case extension. A sample
        // called "Emmc" would be listed, but looked up as "Emmc.mmc" and fail the check below.
        const FileReadResult file =
            ReadRegularFile(FirmwareFilePath(EntryToFileName(entry, ".mmc")), kMaxUpdateFileBytes);
        ASSERT_TRUE(file.Ok()) << entry;
        const PacketPlan plan = PlanEscLines(file.bytes);
        EXPECT_TRUE(plan.Ok()) << entry;
        EXPECT_GT(plan.total, 0u) << entry;
    }
    for (const std::string& entry : card) {
        const FileReadResult file =
            ReadRegularFile(FirmwareFilePath(EntryToFileName(entry, ".xup")), kMaxUpdateFileBytes);
        ASSERT_TRUE(file.Ok()) << entry;
        const PacketPlan plan = PlanCardRecords(file.bytes);
        EXPECT_TRUE(plan.Ok()) << entry;  // decoded, not empty, and its records cover the image
        EXPECT_FALSE(plan.bytes.empty()) << entry;
    }
}

TEST(EntryToFileName, RemovesLeadingSpacesAndAddsTheExtension)
{
    struct Case {
        const char* entry;
        const char* extension;
        const char* fileName;
    };
    // All leading spaces go, while inner and trailing ones belong to the name. If nothing is left
    // the result is empty, without the extension, so a blank entry cannot turn into the file name
    // ".mmc".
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
    // A lone LF becomes CR LF and an unfinished last line gets one, but an empty file stays empty.
    // The byte 0xE9 must come through as it is, with no conversion of the character set.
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
        // Each case writes the same file name again, so the text read must be that of the latest
        // write alone.
        EXPECT_EQ(ReadFirmwareInformation(folder.Write("FirmwareInformation.txt", c.bytes)), c.text);
    }
}

TEST(FirmwareInformation, MissingFileRaisesAnErrorNamingIt)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/FirmwareInformation.txt";
    try {
        ReadFirmwareInformation(path);
        // Reached only if the call returns normally. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "no error raised";
    } catch (const FirmwareFileError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
    }
    // The copy beside the program is there after a build.
    EXPECT_FALSE(ReadFirmwareInformation().empty());
}

// Which device a name is for: a folder's listing keeps its exact rule, a name given by hand
// (the command line, a file dropped on the window) takes the extension in any case.
TEST(DeviceForFileName, ListedAndNamedDifferOnlyWhereTheyShould)
{
    using D = std::optional<UpdateDevice>;
    const D esc = UpdateDevice::Esc;
    const D card = UpdateDevice::ProgramCard;
    const D none = std::nullopt;
    struct Case {
        const char* name;
        D listed;
        D named;
    };
    // Listed is the bare suffix rule, so it still accepts ".mmc"; it is the folder scan that drops
    // that name for its blank entry. Named wants a name, a dot and the extension in any case. Both
    // must cope with non-ASCII letters and with either kind of slash.
    const Case cases[] = {
        {"Vextor_V1.5.mmc", esc, esc},
        {"Card_V1.40.xup", card, card},
        {"ESC_V2.MMC", none, esc},
        {"Card.Xup", none, card},
        {"firmwaremmc", esc, none},  // the listing needs no dot
        {".mmc", esc, none},         // the name part is missing
        {"notes.txt", none, none},
        {"archive.mmc.zip", none, none},
        {"/home/jürgen/Downloads/固件_V1.mmc", esc, esc},
        {"C:\\Users\\Jürgen\\Zündung_Ä_V1.MMC", none, esc},
        {"folder.mmc/readme", none, none},  // only the last part of a path counts
        {"", none, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceForFileName(c.name, FileNaming::Listed), c.listed) << c.name;
        EXPECT_EQ(DeviceForFileName(c.name, FileNaming::Named), c.named) << c.name;
    }
}
