// A firmware file dropped on the window: checked as `veldo-link check` checks it, then copied
// into the user's folder under the name the choosers list, never half-written, never over
// another file without being asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "firmware/FirmwareImport.h"
#include "platform/RegularFile.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using Outcome = FirmwareImport::Outcome;

// The .xup content the first test expects to be accepted: sixteen hex digits and a line end. The
// first eight digits alone are refused in the next test with `Cause::Count`.
const std::string kCardFile = "0003AABBCC0001DD\r\n";

// Reads at most 1 MiB (1 << 20 bytes) and drops the read's status, so callers must compare the
// result with the whole expected content.
std::string Contents(const std::string& path)
{
    return ReadRegularFile(path, 1 << 20).bytes;
}

// Counts what lies directly in the folder, whatever its name, so a leftover temporary file would
// raise the number.
std::size_t Entries(const std::string& folder)
{
    std::error_code error;
    std::size_t count = 0;
    // Passing `error` makes a folder that cannot be opened count as 0 instead of throwing.
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); ++it)
        ++count;
    return count;
}

TEST(FirmwareImport, CopiesAFileAnUpdateWouldSendUnderItsListedName)
{
    ScratchFolder downloads;
    ScratchFolder home;
    const std::string folder = home.path() + "/veldo-link/Firmware";  // made on the way
    struct Case {
        const char* name;
        std::string bytes;
        UpdateDevice device;
        const char* stored;
    };
    // The stem is kept byte for byte, non-ASCII letters included, while the extension is stored in
    // lower case: "ESC_V2.MMC" becomes "ESC_V2.mmc". The extension also goes with the device: .mmc
    // for the ESC, .xup for the program card.
    const Case cases[] = {
        {"Zündung_Ä_V1.mmc", CrLf(kEscLines), UpdateDevice::Esc, "Zündung_Ä_V1.mmc"},
        {"ESC_V2.MMC", CrLf(kEscLines), UpdateDevice::Esc, "ESC_V2.mmc"},
        {"固件_V1.Xup", kCardFile, UpdateDevice::ProgramCard, "固件_V1.xup"},
    };
    for (const Case& c : cases) {
        const FirmwareImport result = ImportFirmwareFile(downloads.Write(c.name, c.bytes), folder, false);
        EXPECT_EQ(result.outcome, Outcome::Added) << c.name << ": " << result.reason;
        EXPECT_EQ(result.device, c.device) << c.name;
        EXPECT_EQ(result.storedName, c.stored);
        EXPECT_EQ(Contents(folder + "/" + c.stored), c.bytes) << c.name;
    }
    EXPECT_EQ(Entries(folder), 3u);  // no partial copy left behind
}

TEST(FirmwareImport, RefusesWhatAnUpdateWouldRefuseAndCopiesNothing)
{
    ScratchFolder downloads;
    ScratchFolder home;
    const std::string folder = home.path() + "/Firmware";
    // A good file with only its second line swapped, so the refusal can come from nothing but that
    // line.
    std::vector<std::string> damaged = kEscLines;
    damaged[1] = kFlipped;
    struct Case {
        const char* name;
        std::string bytes;
        Outcome outcome;
        UpdateFileRefusal::Cause cause;
    };
    // The last two rows hold good ESC content, so their names alone decide the outcome. Their `{}`
    // cause is a filler that the loop does not compare.
    const Case cases[] = {
        {"damaged.mmc", CrLf(damaged), Outcome::Refused, UpdateFileRefusal::Cause::Damaged},
        {"text.mmc", "hello\r\n", Outcome::Refused, UpdateFileRefusal::Cause::Format},
        {"empty.xup", "", Outcome::Refused, UpdateFileRefusal::Cause::Empty},
        {"short.xup", "0003AABB", Outcome::Refused, UpdateFileRefusal::Cause::Count},
        {"notes.txt", CrLf(kEscLines), Outcome::NotUpdateFile, {}},
        {".mmc", CrLf(kEscLines), Outcome::NotUpdateFile, {}},
    };
    for (const Case& c : cases) {
        const FirmwareImport result = ImportFirmwareFile(downloads.Write(c.name, c.bytes), folder, false);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        if (c.outcome == Outcome::Refused) {
            // ASSERT rather than EXPECT, because the next lines dereference the refusal.
            ASSERT_TRUE(result.refusal) << c.name;
            EXPECT_EQ(result.refusal->cause, c.cause) << c.name;
            EXPECT_FALSE(result.refusal->detail.reason.empty()) << c.name;
        }
    }
    // A file that cannot be read, and a folder named like a firmware file.
    EXPECT_EQ(ImportFirmwareFile(downloads.path() + "/missing.mmc", folder, false).outcome, Outcome::Refused);
    std::filesystem::create_directory(downloads.path() + "/folder.mmc");
    EXPECT_EQ(ImportFirmwareFile(downloads.path() + "/folder.mmc", folder, false).outcome, Outcome::Refused);
#ifndef _WIN32
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so an import that simply opened the path would hang the test.
    const std::string fifo = downloads.path() + "/pipe.mmc";
    // Without this check a failed mkfifo would leave a missing file, which is refused too, and the
    // test would pass without trying a pipe.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ImportFirmwareFile(fifo, folder, false).outcome, Outcome::Refused);  // and returns at once
#endif
    // Every import above was given this same folder, so one check at the end covers them all.
    EXPECT_FALSE(std::filesystem::exists(folder)) << "nothing refused makes the folder";
}

TEST(FirmwareImport, ANameAlreadyTakenIsReplacedOnlyWhenAsked)
{
    ScratchFolder downloads;
    ScratchFolder folder;
    const std::string older = CrLf(kEscLines);
    // Must differ from `older`: equal bytes under a taken name give AlreadyThere, not NameTaken.
    const std::string newer = EscFileOfLines(3);
    folder.Write("Vextor_V2.mmc", older);

    const std::string same = downloads.Write("Vextor_V2.mmc", older);
    EXPECT_EQ(ImportFirmwareFile(same, folder.path(), false).outcome, Outcome::AlreadyThere);

    // The subfolder lets a second download carry the same file name without overwriting the first.
    const std::string other = downloads.Write("sub/Vextor_V2.mmc", newer);
    const FirmwareImport taken = ImportFirmwareFile(other, folder.path(), false);
    EXPECT_EQ(taken.outcome, Outcome::NameTaken);
    EXPECT_FALSE(taken.Listed());
    EXPECT_EQ(Contents(folder.path() + "/Vextor_V2.mmc"), older);

    EXPECT_EQ(ImportFirmwareFile(other, folder.path(), true).outcome, Outcome::Added);
    EXPECT_EQ(Contents(folder.path() + "/Vextor_V2.mmc"), newer);
    // The new file took the old one's place: no second name and no temporary file remain.
    EXPECT_EQ(Entries(folder.path()), 1u);

    // A file dropped from the folder itself is already there.
    EXPECT_EQ(ImportFirmwareFile(folder.path() + "/Vextor_V2.mmc", folder.path(), false).outcome,
              Outcome::AlreadyThere);
}

TEST(FirmwareImport, AFolderThatCannotBeMadeSaysWhy)
{
    ScratchFolder downloads;
    ScratchFolder home;
    // A file where the folder's parent should be: no user, root included, can make it.
    const std::string blocked = home.Write("veldo-link", "not a folder");
    const FirmwareImport result =
        ImportFirmwareFile(downloads.Write("a.mmc", CrLf(kEscLines)), blocked + "/Firmware", false);
    EXPECT_EQ(result.outcome, Outcome::CannotWrite);
    EXPECT_FALSE(result.reason.empty());
    // The file in the way must survive; the import may not remove it to make room for the folder.
    EXPECT_EQ(Contents(blocked), "not a folder");
}

}  // namespace
