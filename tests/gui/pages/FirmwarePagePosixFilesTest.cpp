// The firmware page with files only a POSIX system makes: an information file that is a
// FIFO or an endless device, and update file names that are bytes rather than UTF-8.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/DataFolders.h"
#include "firmware/FirmwareCatalogue.h"
#include "gui/pages/FirmwarePageFixture.h"
#include "unit/firmware/OddFiles.h"

namespace {

// An information file that is a FIFO, an endless device or a folder is reported like a
// missing one; a huge one shows its first part and says so. Either way the page finishes
// its set-up promptly and works.
TEST_F(FirmwarePageTest, OddInformationFileNeitherStopsNorFloodsThePage)
{
    struct Case {
        OddFile kind;
        bool reported;
    };
    const QString note = QStringLiteral("[...] (the file is longer than 64 KiB; the rest is not shown)");
    for (const Case& c : {Case{OddFile::Fifo, true}, Case{OddFile::DevZero, true}, Case{OddFile::Folder, true},
                          Case{OddFile::Huge, false}, Case{OddFile::LongLine, false}}) {
        SCOPED_TRACE(OddFileName(c.kind));
        boxes_.boxes.clear();
        ProgramFolder folder(/*withInformation=*/false);
        const std::string path = folder.path() + "/FirmwareInformation.txt";
        ASSERT_TRUE(MakeOddFile(c.kind, path, "Sample firmware notes\r\n"));
        CFirmwareUpdate* page = nullptr;
        {
            Watchdog watchdog(std::string("setting up the firmware page with a ") + OddFileName(c.kind) +
                              " as FirmwareInformation.txt");
            page = &MakeIn(folder.path());
        }
        if (c.reported) {
            ASSERT_EQ(boxes_.boxes.size(), 1u);
            EXPECT_TRUE(boxes_.boxes[0].text.contains(QString::fromStdString(path)))
                << boxes_.boxes[0].text.toStdString();
            EXPECT_EQ(boxes_.boxes[0].icon, MessageIcon::Error);
            EXPECT_EQ(page->infoEdit->toPlainText(), "");
        } else {
            EXPECT_TRUE(boxes_.boxes.empty());
            EXPECT_EQ(page->infoEdit->toPlainText(), "Sample firmware notes\n" + note);
        }
        EXPECT_EQ(page->escFirmwareList->count(), 1);
        Choose(page->escFirmwareList, 0);
        Click({515, 142});
        EXPECT_EQ(page->devices().escUpdateRequested(), 1);
    }
}

// A file name is bytes: one that is not UTF-8 (here Latin-1) is listed with replacement
// characters, and choosing it hands on its exact bytes, so the update opens that file.
TEST_F(FirmwarePageTest, FileNamesAreKeptAsTheirBytes)
{
    struct Case {
        bool esc;
        std::string fileName;  // on disk
        QString shown;
    };
    const std::vector<Case> cases = {
        {true, "Vextor_\xe9.mmc", QStringLiteral(" Vextor_\uFFFD")},
        {true, "Plavo_\xc3\xa9_V1.7.mmc", QStringLiteral(" Plavo_\u00e9_V1.7")},  // UTF-8 is shown as it is
        {false, "KVR_\xff\xfe.xup", QStringLiteral(" KVR_\uFFFD\uFFFD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        boxes_.boxes.clear();
        ProgramFolder folder;
        std::filesystem::remove(folder.path() + "/Firmware/Vextor_V1.5.mmc");
        std::filesystem::remove(folder.path() + "/Firmware/KVR_V1.40.xup");
        folder.Write("Firmware/" + c.fileName, ":00000001FF\r\n");
        auto& page = MakeIn(folder.path());
        CBitComboBox* chooser = c.esc ? page.escFirmwareList : page.cardFirmwareList;
        ASSERT_EQ(chooser->count(), 1);
        EXPECT_EQ(chooser->itemText(0), c.shown);
        Choose(chooser, 0);
        Click(c.esc ? QPoint(515, 142) : QPoint(515, 392));
        EXPECT_EQ(c.esc ? page.devices().escUpdateRequested().load() : page.devices().cardUpdateRequested().load(), 1);
        const std::string& chosen = c.esc ? page.escFileName() : page.cardFileName();
        EXPECT_EQ(chosen, c.fileName);
        // The path the window hands to the update.
        const std::string path = FirmwareFilePath(page.programFolder, chosen);
        EXPECT_EQ(path, folder.path() + "/Firmware/" + c.fileName);
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
        EXPECT_TRUE(boxes_.boxes.empty());
    }
}

}  // namespace
