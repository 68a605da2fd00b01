// Where the program finds its data: beside the executable, in ../share/veldo-link, and
// the user's own Firmware folder over the shipped one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/DataFolders.h"
#include "firmware/FirmwareCatalogue.h"
#include "platform/ExecutablePath.h"
#include "support/EnvSetting.h"
#include "support/ScratchFolder.h"

using Entries = std::vector<std::string>;

namespace {

struct DataFolderCase {
    const char* what;
    std::vector<std::string> files;  // made under the scratch folder ("dir/" makes a folder)
    const char* expected;            // the data folder, relative to the scratch folder
};

void Make(const ScratchFolder& scratch, const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        if (!file.empty() && file.back() == '/') {
            std::filesystem::create_directories(scratch.path() + "/" + file);
        } else {
            scratch.Write(file, "x");
        }
    }
}

}  // namespace

TEST(DataFolder, BesideTheExecutableThenShareThenTheExecutablesFolder)
{
    const DataFolderCase cases[] = {
        {"build tree: Firmware beside the program",
         {"bin/Dravolen_Setup", "bin/Firmware/", "share/veldo-link/"},
         "bin"},
        {"portable folder with only the information file", {"bin/FirmwareInformation.txt", "share/veldo-link/"}, "bin"},
        {"portable folder with only config.ini", {"bin/config.ini", "share/veldo-link/Firmware/"}, "bin"},
        {"installed tree", {"bin/Dravolen_Setup", "share/veldo-link/Firmware/A.mmc"}, "share/veldo-link"},
        {"installed tree, data folder empty", {"bin/veldo-link", "share/veldo-link/"}, "share/veldo-link"},
        {"a file named Firmware is not the folder", {"bin/Firmware", "share/veldo-link/"}, "share/veldo-link"},
        {"share/veldo-link is a file", {"bin/x", "share/veldo-link"}, "bin"},
        {"nothing anywhere", {"bin/Dravolen_Setup"}, "bin"},
    };
    for (const DataFolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        Make(scratch, c.files);
        EXPECT_EQ(DataFolderFor(scratch.path() + "/bin"), scratch.path() + "/" + c.expected);
    }
}

TEST(DataFolder, TheRunningTestFindsItsDataBesideItself)
{
    // The tests run from bin/, where the build copies the Firmware folder.
    const std::string programFolder = ProgramFolderOf(ExecutablePath());
    EXPECT_EQ(DataFolder(), programFolder);
    EXPECT_EQ(ResolveDataFile("config.ini"), programFolder + "/config.ini");
}

TEST(UserFirmwareFolder, FollowsXdgDataHomeElseHome)
{
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/veldo-link/Firmware"},
        {"/data/", "/home/u", "/data/veldo-link/Firmware"},
        {nullptr, "/home/u", "/home/u/.local/share/veldo-link/Firmware"},
        {"", "/home/u", "/home/u/.local/share/veldo-link/Firmware"},
        {"relative/data", "/home/u", "/home/u/.local/share/veldo-link/Firmware"},  // must be absolute
        {"/", nullptr, "/veldo-link/Firmware"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(UserFirmwareFolderFor(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(FirmwareFolders, TheUsersFolderComesFirst)
{
    EXPECT_EQ(FirmwareFolders("/usr/share/veldo-link", "/h/.local/share/veldo-link/Firmware"),
              (Entries{"/h/.local/share/veldo-link/Firmware", "/usr/share/veldo-link/Firmware"}));
    EXPECT_EQ(FirmwareFolders("/opt/v/bin", ""), (Entries{"/opt/v/bin/Firmware"}));
    EXPECT_EQ(FirmwareFolders("/d", "/d/Firmware"), (Entries{"/d/Firmware"}));
}

// A user's Firmware folder and a shipped one with a name in common: the choosers list it
// once, and it resolves to the user's file; a name only one folder holds resolves there.
TEST(FirmwareFolders, UsersFilesTakePrecedenceAndEachNameIsListedOnce)
{
    ScratchFolder scratch;
    const std::string user = scratch.path() + "/user/veldo-link/Firmware";
    const std::string data = scratch.path() + "/share/veldo-link";
    for (const char* name : {"Vextor_V1.6.mmc", "Card_V1.40.xup", "Rapid_V2.0.mmc"})
        scratch.Write(std::string("share/veldo-link/Firmware/") + name, "shipped");
    for (const char* name : {"Vextor_V1.6.mmc", "Own_V9.mmc", "Card_V1.40.xup", "Card_V2.0.xup"})
        scratch.Write(std::string("user/veldo-link/Firmware/") + name, "user");
    // Links that lead nowhere are not listed: the shipped file of the same name is.
    std::filesystem::create_symlink(scratch.path() + "/nowhere", user + "/Dangling.mmc");
    std::filesystem::create_symlink(scratch.path() + "/nowhere", user + "/Rapid_V2.0.mmc");
    const Entries folders = FirmwareFolders(data, user);

    Entries esc, card;
    ScanFirmwareFolders(folders, esc, card);
    EXPECT_EQ(esc, (Entries{" Own_V9", " Rapid_V2.0", " Vextor_V1.6"}));
    EXPECT_EQ(card, (Entries{" Card_V1.40", " Card_V2.0"}));

    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"Vextor_V1.6.mmc", user + "/Vextor_V1.6.mmc"},  // in both: the user's
        {"Card_V1.40.xup", user + "/Card_V1.40.xup"},          {"Own_V9.mmc", user + "/Own_V9.mmc"},  // the user's only
        {"Rapid_V2.0.mmc", data + "/Firmware/Rapid_V2.0.mmc"},  // a file shipped, a dangling link the user's
        {"Dangling.mmc", data + "/Firmware/Dangling.mmc"},      // a dangling link alone: as if missing
        {"Missing.mmc", data + "/Firmware/Missing.mmc"},        // nowhere: the shipped folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveFirmwareFile(folders, c.name), c.expected);
    }
    EXPECT_EQ(ResolveFirmwareFile(Entries{}, "A.mmc"), "A.mmc");

    // Without a user's folder (or a missing one) the list is the shipped folder's, as before.
    for (const std::string& missingUser : {std::string(), scratch.path() + "/nobody/Firmware"}) {
        Entries shippedEsc, shippedCard, onlyEsc, onlyCard;
        ScanFirmwareFolders(FirmwareFolders(data, missingUser), shippedEsc, shippedCard);
        ScanFirmwareFolder(data + "/Firmware", onlyEsc, onlyCard);
        EXPECT_EQ(shippedEsc, onlyEsc);
        EXPECT_EQ(shippedCard, onlyCard);
    }
}

// A name one folder lists twice (two files with the same title) stays listed twice, as the
// single-folder scan has it; only repeats across folders are dropped.
TEST(FirmwareFolders, RepeatsWithinOneFolderAreKept)
{
    ScratchFolder scratch;
    for (const char* name : {"a/X.mmc", "a/X.ammc", "b/X.mmc", "b/Y.mmc"}) scratch.Write(name, "-");
    Entries esc, card;
    ScanFirmwareFolders({scratch.path() + "/a", scratch.path() + "/b"}, esc, card);
    EXPECT_EQ(esc, (Entries{" X", " X", " Y"}));
    EXPECT_TRUE(card.empty());
}

// The running program's lookups (what the window and the command line call without a
// folder) take the user's folder from XDG_DATA_HOME and the shipped one beside the test.
TEST(FirmwareFolders, TheRunningProgramsLookupsFollowXdgDataHome)
{
    ScratchFolder scratch;
    const EnvSetting userData("XDG_DATA_HOME", scratch.path());
    scratch.Write("veldo-link/Firmware/Own_V9.mmc", "user");
    scratch.Write("veldo-link/Firmware/Vextor_V1.6.mmc", "user");

    const std::string shipped = ProgramFolderOf(ExecutablePath()) + "/Firmware";
    const std::string user = scratch.path() + "/veldo-link/Firmware";
    EXPECT_EQ(UserFirmwareFolder(), user);
    EXPECT_EQ(FirmwareFolders(), (Entries{user, shipped}));
    EXPECT_EQ(FirmwareFilePath("Own_V9.mmc"), user + "/Own_V9.mmc");
    EXPECT_EQ(FirmwareFilePath("Vextor_V1.6.mmc"), user + "/Vextor_V1.6.mmc");
    EXPECT_EQ(FirmwareFilePath("Rapid_V2.0.mmc"), shipped + "/Rapid_V2.0.mmc");

    Entries esc, card, shippedEsc, shippedCard;
    ScanFirmwareFolder(esc, card);
    ScanFirmwareFolder(shipped, shippedEsc, shippedCard);
    InsertSorted(shippedEsc, " Own_V9");  // Vextor_V1.6 is shipped too: listed once
    EXPECT_EQ(esc, shippedEsc);
    EXPECT_EQ(card, shippedCard);
}

TEST(InformationFile, NamedByTheLanguageCodeAndOnlyByOneOfLettersAndUnderscores)
{
    const std::pair<const char*, const char*> cases[] = {
        {"de", "FirmwareInformation_de.txt"},
        {"zh_CN", "FirmwareInformation_zh_CN.txt"},
        {"zh_TW", "FirmwareInformation_zh_TW.txt"},
        {"en", "FirmwareInformation.txt"},
        {"", "FirmwareInformation.txt"},
        {"../../etc/passwd", "FirmwareInformation.txt"},  // a code never makes a path
        {"de/..", "FirmwareInformation.txt"},
        {"de.txt", "FirmwareInformation.txt"},
        {"zh-CN", "FirmwareInformation.txt"},
    };
    for (const auto& [language, expected] : cases) EXPECT_EQ(InformationFileName(language), expected) << language;
}

TEST(InformationFile, TheUsersOwnFirstThenTheLanguagesThenEnglish)
{
    EXPECT_EQ(InformationFolders("/usr/share/veldo-link", "/home/u/.local/share/veldo-link/Firmware"),
              (Entries{"/home/u/.local/share/veldo-link", "/usr/share/veldo-link"}));
    EXPECT_EQ(InformationFolders("/usr/share/veldo-link", ""), (Entries{"/usr/share/veldo-link"}));
    EXPECT_EQ(InformationFolders("/opt/v", "/opt/v/Firmware"), (Entries{"/opt/v"}));  // the user's is the data folder

    struct Case {
        const char* what;
        std::vector<std::string> files;  // under the scratch folder: user/ is the user's, data/ the shipped folder
        const char* language;
        const char* expected;  // relative to the scratch folder
    };
    const std::vector<std::string> shipped = {"user/Firmware/", "data/FirmwareInformation.txt",
                                              "data/FirmwareInformation_de.txt", "data/FirmwareInformation_zh_CN.txt"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), shipped.begin(), shipped.end());
        return more;
    };
    const Case cases[] = {
        {"German", shipped, "de", "data/FirmwareInformation_de.txt"},
        {"Chinese", shipped, "zh_CN", "data/FirmwareInformation_zh_CN.txt"},
        {"English", shipped, "en", "data/FirmwareInformation.txt"},
        {"no language", shipped, "", "data/FirmwareInformation.txt"},
        {"a language without a file: English", shipped, "fr", "data/FirmwareInformation.txt"},
        {"a code that is not one: English", shipped, "../data/FirmwareInformation_de", "data/FirmwareInformation.txt"},
        {"only English shipped",
         {"user/Firmware/", "data/FirmwareInformation.txt"},
         "de",
         "data/FirmwareInformation.txt"},
        {"the user's own English copy wins", with({"user/FirmwareInformation.txt"}), "de",
         "user/FirmwareInformation.txt"},
        {"the user's own copy in the language wins",
         with({"user/FirmwareInformation.txt", "user/FirmwareInformation_de.txt"}), "de",
         "user/FirmwareInformation_de.txt"},
        {"the user's copy in another language is not shown", with({"user/FirmwareInformation_zh_CN.txt"}), "de",
         "data/FirmwareInformation_de.txt"},
        {"a folder in the language file's place is named, not passed over", with({"user/FirmwareInformation_de.txt/"}),
         "de", "user/FirmwareInformation_de.txt"},
        {"nothing anywhere: the shipped English file, for its message",
         {"user/Firmware/", "data/"},
         "de",
         "data/FirmwareInformation.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        Make(scratch, c.files);
        const Entries folders = InformationFolders(scratch.path() + "/data", scratch.path() + "/user/Firmware");
        EXPECT_EQ(ResolveInformationFile(folders, c.language), scratch.path() + "/" + c.expected);
    }
    EXPECT_EQ(ResolveInformationFile({}, "de"), "FirmwareInformation.txt");
}
