// The user's own Firmware folder from the window: File › "Open Firmware Folder…", firmware
// files dropped on the window (checked, copied, listed, chosen; refused ones say why), the
// choosers following the folder's changes, and the settings items shown but not offered.
#include "gui/app/AppFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "app/AppIds.h"
#include "app/WindowLanguage.h"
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
    QMenu* file = W().action(kCmdExit)->associatedObjects().isEmpty()
                      ? nullptr
                      : qobject_cast<QMenu*>(W().action(kCmdExit)->associatedObjects().first());
    ASSERT_NE(file, nullptr);
    QStringList shown;
    for (QAction* a : file->actions())
        if (!a->isSeparator()) shown.append(a->text() + (a->isEnabled() ? "" : " (disabled)"));
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Open Firmware &Folder\u2026"), "&Import Settings (disabled)",
                                  "&Export Settings (disabled)", "E&xit"}));

    ASSERT_FALSE(std::filesystem::exists(userFirmwareFolder_));
    Command(kCmdOpenFirmwareFolder);
    EXPECT_TRUE(std::filesystem::is_directory(userFirmwareFolder_));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(QUrl(opened_[0]).toLocalFile().toStdString(), userFirmwareFolder_);
    EXPECT_TRUE(boxes_.boxes.empty());

    // A file saved there by hand appears in its chooser when the user comes back to the
    // window; a file taken away goes.
    {
        std::ofstream(userFirmwareFolder_ + "/Saved_V3.mmc", std::ios::binary) << CrLf(kEscLines);
    }
    EXPECT_FALSE(Listed(Page().escFirmwareList).contains(" Saved_V3"));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&W(), &activate);
    EXPECT_TRUE(Listed(Page().escFirmwareList).contains(" Saved_V3"));
    std::filesystem::remove(userFirmwareFolder_ + "/Saved_V3.mmc");
    QCoreApplication::sendEvent(&W(), &activate);
    EXPECT_FALSE(Listed(Page().escFirmwareList).contains(" Saved_V3"));
}

// Without a file manager (the offscreen platform has none, as a desktop has none without
// xdg-open) the folder is still made, and a box under the product's title names it, its text
// selectable to copy, shown as plain text whatever the path holds.
TEST_F(FirmwareFolderTest, WithoutAFileManagerABoxShowsTheFolderToCopy)
{
    TearDown();
    userFirmwareFolder_ = home_.path() + "/<b>Tom & Jerry</b>/veldo-link/Firmware";
    openFolder_ = nullptr;  // the desktop's own
    boxes_.modal = true;
    Start(SimDevice::Esc);
    QString text, title;
    Qt::TextInteractionFlags interaction;
    Qt::TextFormat format = Qt::AutoText;
    bool seen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen) return;
        seen = true;
        text = box->text();
        title = box->windowTitle();
        interaction = box->textInteractionFlags();
        format = box->textFormat();
        box->close();
    });
    watcher.start(5);
    Command(kCmdOpenFirmwareFolder);
    watcher.stop();

    ASSERT_TRUE(seen);
    EXPECT_TRUE(std::filesystem::is_directory(userFirmwareFolder_));
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(text.contains(QString::fromStdString(userFirmwareFolder_))) << text.toStdString();
    EXPECT_EQ(title, "Dravolen Racing VELDO USB Link");
    EXPECT_TRUE(interaction.testFlag(Qt::TextSelectableByMouse));
    EXPECT_EQ(format, Qt::PlainText);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_TRUE(boxes_.boxes[0].selectable);
    EXPECT_EQ(boxes_.boxes[0].icon, MessageIcon::Error);
}

TEST_F(FirmwareFolderTest, ADroppedFileIsCheckedCopiedListedAndChosen)
{
    ASSERT_TRUE(Drop({downloads_.Write("Zündung_Ä_V2.MMC", CrLf(kEscLines)),
                      downloads_.Write("Karte_V9.xup", "0003AABBCC0001DD\r\n")}));
    EXPECT_TRUE(boxes_.boxes.empty()) << (boxes_.boxes.empty() ? "" : boxes_.boxes[0].text.toStdString());
    EXPECT_TRUE(InUserFolder("Zündung_Ä_V2.mmc"));
    EXPECT_EQ(Page().escFirmwareList->currentText(), QString::fromUtf8(" Zündung_Ä_V2"));
    EXPECT_EQ(Page().cardFirmwareList->currentText(), " Karte_V9");
    // The shipped files are still listed beside it.
    EXPECT_TRUE(Listed(Page().escFirmwareList).contains(" Vextor_V1.5"));

    // The chosen file is the one flashed.
    ConnectAndOpenFirmwarePage(kCmdEsc);
    int ended = 0;
    QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [&] { ++ended; });
    ClickPage(kEscStart);
    EXPECT_EQ(Page().escFileName(), "Zündung_Ä_V2.mmc");
    Tick();
    ASSERT_TRUE(WaitFor([&] { return ended > 0; }));
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
}

// While an update writes a section, a drop is checked and copied as always and the other
// section chooses its file, but the section being written keeps naming the file it writes,
// up to Finished and after; the dropped file is listed there for the next update.
TEST_F(FirmwareFolderTest, ADropDuringAnUpdateLeavesTheWrittenSectionsChoiceAlone)
{
    StartSlowEscUpdate(40);
    ASSERT_EQ(Page().escFirmwareList->currentText(), " Vextor_V1.5");
    ASSERT_TRUE(Drop(
        {downloads_.Write("Aaa_V9.mmc", EscFileOfLines(6)), downloads_.Write("Karte_V9.xup", "0003AABBCC0001DD\r\n")}));
    EXPECT_TRUE(W().IsUpdateRunning());
    EXPECT_TRUE(boxes_.boxes.empty()) << (boxes_.boxes.empty() ? "" : boxes_.boxes[0].text.toStdString());
    EXPECT_TRUE(InUserFolder("Aaa_V9.mmc"));
    EXPECT_TRUE(Listed(Page().escFirmwareList).contains(" Aaa_V9"));
    EXPECT_EQ(Page().escFirmwareList->currentText(), " Vextor_V1.5");
    EXPECT_EQ(Page().cardFirmwareList->currentText(), " Karte_V9");

    ASSERT_TRUE(WaitFor([&] { return updatesEnded_ > 0; }));
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_EQ(Page().escFirmwareList->currentText(), " Vextor_V1.5");
    EXPECT_EQ(Page().escFileName(), "Vextor_V1.5.mmc");
    EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());
    // Once the update has ended, a drop is chosen in that section again.
    ASSERT_TRUE(Drop({downloads_.Write("Bbb_V9.mmc", EscFileOfLines(2))}));
    EXPECT_EQ(Page().escFirmwareList->currentText(), " Bbb_V9");
}

TEST_F(FirmwareFolderTest, ARefusedFileSaysWhyAndIsNotCopied)
{
    std::vector<std::string> damaged = kEscLines;
    damaged[1] = kFlipped;
    struct Case {
        const char* name;
        std::string bytes;
        const char* heading;  // the box's first line
        const char* why;      // part of the message (its check's English words)
    };
    const Case cases[] = {
        {"Damaged_V1.mmc", CrLf(damaged), "The dropped file looks damaged.", "checksum"},
        {"Text_V1.mmc", "hello\r\n", "The dropped file is not a valid firmware file.", "line 1"},
        {"Empty_V1.xup", "", "The dropped file is empty.", "empty"},
        // Why, in the system's words (their language is the machine's).
        {"Folder_V1.mmc", "", "The dropped file cannot be read.", ""},
    };
    std::filesystem::create_directory(downloads_.path() + "/Folder_V1.mmc");
    for (const Case& c : cases) {
        boxes_.boxes.clear();
        const std::string path = std::filesystem::is_directory(downloads_.path() + "/" + c.name)
                                     ? downloads_.path() + "/" + c.name
                                     : downloads_.Write(c.name, c.bytes);
        ASSERT_TRUE(Drop({path})) << c.name;
        ASSERT_EQ(boxes_.boxes.size(), 1u) << c.name;
        const QString text = boxes_.boxes[0].text;
        EXPECT_EQ(text.section(QLatin1Char('\n'), 0, 0), QString::fromLatin1(c.heading)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.name))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.why), Qt::CaseInsensitive)) << text.toStdString();
        // No update ran: nothing is worded or titled as an update's error.
        EXPECT_FALSE(text.contains(QLatin1String("Update Error"))) << text.toStdString();
        EXPECT_EQ(boxes_.boxes[0].title, "Dravolen Racing VELDO USB Link");
        EXPECT_FALSE(InUserFolder(c.name)) << c.name;
    }
    EXPECT_EQ(Page().escFirmwareList->currentIndex(), -1);
    // Not a firmware file at all: the drop is not even taken.
    EXPECT_FALSE(Drop({downloads_.Write("notes.txt", "x")}));
}

// In German and Chinese too a refused drop speaks of the file, never of an update's error.
TEST_F(FirmwareFolderTest, ARefusedDropIsNoUpdateErrorInAnyLanguage)
{
    struct English {
        ~English() { WindowLanguage::Install(QStringLiteral("en")); }
    } restore;
    struct Case {
        const char* language;
        const char* updateError;  // how the update's errors begin there
    };
    const Case cases[] = {{"de", "Update-Fehler"}, {"zh_CN", "升级错误"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(WindowLanguage::Install(QString::fromLatin1(c.language)));
        boxes_.boxes.clear();
        ASSERT_TRUE(Drop({downloads_.Write("Text_V1.mmc", "hello\r\n")}));
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        const QString text = boxes_.boxes[0].text;
        const QString heading = text.section(QLatin1Char('\n'), 0, 0);
        EXPECT_FALSE(heading.isEmpty());
        EXPECT_NE(heading, "The dropped file is not a valid firmware file.");
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.updateError))) << text.toStdString();
        EXPECT_EQ(boxes_.boxes[0].title, "Dravolen Racing VELDO USB Link");
    }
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
