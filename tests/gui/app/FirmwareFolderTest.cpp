// The user's own Firmware folder from the window: File › "Open Firmware Folder…", firmware
// files dropped on the window (checked, copied, listed, chosen; refused ones say why), the
// choosers following the folder's changes, and the settings items shown but not offered.
#include "gui/app/AppFixture.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <filesystem>
#include <fstream>

#include "app/AppIds.h"
#include "platform/RegularFile.h"
#include "support/SampleUpdateFiles.h"

using namespace FirmwarePageIds;
using namespace MainWindowIds;
using namespace AppIds;

namespace {

// Runs the main window against a scratch home directory and checks that the user's firmware
// folder, the firmware choosers and the message boxes agree after each action. Each test starts
// from the same simulated ESC and a folder that does not exist yet. Files are made in a separate
// scratch directory and go through Drop into the window's own handlers; results are then read from
// the disk, the chooser texts and the recorded boxes.
class FirmwareFolderTest : public AppTest {
protected:
    void SetUp() override
    {
        // Set before Start, so the window is created with the scratch path already in place.
        userFirmwareFolder_ = home_.path() + "/veldo-link/Firmware";
        Start(SimDevice::Esc);
    }
    // A drop of local files, delivered as the window system delivers one.
    bool Drop(const std::vector<std::string>& paths)
    {
        // True means only that the window took the drop. A file refused afterwards, or a
        // replacement the user declines, still gives true, so callers check the boxes and the
        // folder as well.
        QList<QUrl> urls;
        for (const std::string& path : paths) urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(600, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&W(), &enter);
        // A drop follows only an accepted drag enter, so a refusal here ends the gesture without
        // sending the drop.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&W(), &drop);
        return drop.isAccepted();
    }
    QStringList Listed(CBitComboBox* chooser)
    {
        QStringList texts;
        for (int i = 0; i < chooser->count(); ++i) texts.append(chooser->itemText(i));
        return texts;
    }
    bool InUserFolder(const std::string& name) { return std::filesystem::exists(userFirmwareFolder_ + "/" + name); }

    ScratchFolder home_;
    ScratchFolder downloads_;
};

TEST_F(FirmwareFolderTest, FileMenuOpensTheFolderAndOffersNoSettingsItems)
{
    // The menu is reached through the Exit action's first associated object; no object, or one
    // that is not a menu, gives null and stops the test at the assertion.
    QMenu* file = W().action(kCmdExit)->associatedObjects().isEmpty() ? nullptr : qobject_cast<QMenu*>(W().action(kCmdExit)->associatedObjects().first());
    ASSERT_NE(file, nullptr);
    QStringList shown;
    for (QAction* a : file->actions())
        if (!a->isSeparator()) shown.append(a->text() + (a->isEnabled() ? "" : " (disabled)"));
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Open Firmware &Folder\u2026"), "&Import Settings (disabled)",
                                   "&Export Settings (disabled)", "E&xit"}));

    // Starting the window must not create the folder; the command does.
    ASSERT_FALSE(std::filesystem::exists(userFirmwareFolder_));
    Command(kCmdOpenFirmwareFolder);
    EXPECT_TRUE(std::filesystem::is_directory(userFirmwareFolder_));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(QUrl(opened_[0]).toLocalFile().toStdString(), userFirmwareFolder_);
    EXPECT_TRUE(boxes_.boxes.empty());

    // A file saved there by hand appears in its chooser when the user comes back to the
    // window; a file taken away goes.
    {
        // The temporary stream closes at the end of this statement, so the complete file is on
        // disk before the chooser is read.
        std::ofstream(userFirmwareFolder_ + "/Saved_V3.mmc", std::ios::binary) << CrLf(kEscLines);
    }
    // The file exists but the list is still the old one: only the activation below refreshes it.
    EXPECT_FALSE(Listed(Page().escFirmwareList).contains(" Saved_V3"));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&W(), &activate);
    EXPECT_TRUE(Listed(Page().escFirmwareList).contains(" Saved_V3"));
    std::filesystem::remove(userFirmwareFolder_ + "/Saved_V3.mmc");
    QCoreApplication::sendEvent(&W(), &activate);
    EXPECT_FALSE(Listed(Page().escFirmwareList).contains(" Saved_V3"));
}

TEST_F(FirmwareFolderTest, ADroppedFileIsCheckedCopiedListedAndChosen)
{
    ASSERT_TRUE(Drop({downloads_.Write("Zündung_Ä_V2.MMC", CrLf(kEscLines)), downloads_.Write("Karte_V9.xup", "0003AABBCC0001DD\r\n")}));
    EXPECT_TRUE(boxes_.boxes.empty()) << (boxes_.boxes.empty() ? "" : boxes_.boxes[0].text.toStdString());
    // The extension is stored in lower case: .MMC arrives, .mmc is looked for. The chooser then
    // shows the name with a leading space and no extension.
    EXPECT_TRUE(InUserFolder("Zündung_Ä_V2.mmc"));
    EXPECT_EQ(Page().escFirmwareList->currentText(), QString::fromUtf8(" Zündung_Ä_V2"));
    EXPECT_EQ(Page().cardFirmwareList->currentText(), " Karte_V9");
    // The shipped files are still listed beside it.
    EXPECT_TRUE(Listed(Page().escFirmwareList).contains(" Vextor_V1.5"));

    // The chosen file is the one flashed.
    ConnectAndOpenFirmwarePage(kCmdEsc);
    // Connected before the click, so an early end of the update cannot be missed.
    int ended = 0;
    QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [&] { ++ended; });
    ClickPage(kEscStart);
    EXPECT_EQ(Page().escFileName, "Zündung_Ä_V2.mmc");
    // The click only raises the request; this tick starts the update, whose end is then waited
    // for.
    Tick();
    ASSERT_TRUE(WaitFor([&] { return ended > 0; }));
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
}

TEST_F(FirmwareFolderTest, ARefusedFileSaysWhyAndIsNotCopied)
{
    std::vector<std::string> damaged = kEscLines;
    // Only the second line is replaced, so the first still reads as a proper firmware line and the
    // refusal has to come from the checksum.
    damaged[1] = kFlipped;
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;  // part of the message
    };
    const Case cases[] = {
        {"Damaged_V1.mmc", CrLf(damaged), "checksum"},
        {"Text_V1.mmc", "hello\r\n", "line 1"},
        {"Empty_V1.xup", "", "empty"},
    };
    for (const Case& c : cases) {
        // Boxes accumulate over the test; clearing them makes the count of one and boxes[0] belong
        // to this case.
        boxes_.boxes.clear();
        ASSERT_TRUE(Drop({downloads_.Write(c.name, c.bytes)})) << c.name;
        ASSERT_EQ(boxes_.boxes.size(), 1u) << c.name;
        const QString text = boxes_.boxes[0].text;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.name))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.why), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(InUserFolder(c.name)) << c.name;
    }
    // None of the refused files became the choice: -1 means nothing is selected.
    EXPECT_EQ(Page().escFirmwareList->currentIndex(), -1);
    // Not a firmware file at all: the drop is not even taken.
    EXPECT_FALSE(Drop({downloads_.Write("notes.txt", "x")}));
}

TEST_F(FirmwareFolderTest, ANameTakenByOtherBytesIsReplacedOnlyWhenTheUserSaysSo)
{
    const std::string older = CrLf(kEscLines);
    const std::string newer = EscFileOfLines(2);
    ASSERT_TRUE(Drop({downloads_.Write("Vextor_V2.mmc", older)}));
    // The subfolder keeps both downloads on disk under one file name, so the clash arises only in
    // the user's folder.
    const std::string again = downloads_.Write("new/Vextor_V2.mmc", newer);

    // The scripted reply to the question: false keeps the older bytes, true below replaces them.
    boxes_.answer = false;
    ASSERT_TRUE(Drop({again}));
    ASSERT_EQ(boxes_.questions.size(), 1u);
    EXPECT_EQ(ReadRegularFile(userFirmwareFolder_ + "/Vextor_V2.mmc", 1 << 20).bytes, older);

    boxes_.answer = true;
    ASSERT_TRUE(Drop({again}));
    // The questions are not cleared between the drops, so two means one for each clash and none
    // for the first copy.
    EXPECT_EQ(boxes_.questions.size(), 2u);
    EXPECT_EQ(ReadRegularFile(userFirmwareFolder_ + "/Vextor_V2.mmc", 1 << 20).bytes, newer);
    // Replacing the file must not add a second row for the same name.
    EXPECT_EQ(Listed(Page().escFirmwareList).count(" Vextor_V2"), 1);
}

}  // namespace
