// The firmware update page on its own: layout, colours, choosers, start areas and their
// messages, the information text and what happens when its file is missing or odd.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "firmware/DataFolders.h"
#include "platform/RegularFile.h"
#include "support/ScratchFolder.h"
#include "support/SourceFolder.h"
#include "platform/NativePath.h"
#include "firmware/FirmwareCatalogue.h"
#include "ui/pages/FirmwarePageIds.h"
#include "gui/pages/FirmwarePageFixture.h"
#include "support/EnvSetting.h"
#include "ui/controls/CBitComboBox.h"
#include "ui/controls/CxSkinButton.h"
#include "ui/pages/CFirmwareUpdate.h"

using namespace FirmwarePageIds;

namespace {

// Where the controls stand, by what a user sees: every one wholly on the page; each start
// area is exactly its start picture and each progress display covers exactly its result
// picture; each label stands on the row of the field it names, left of it; each chooser
// below the field that shows the current firmware. (The click areas themselves are
// checked by clicking, in the start area tests.)
TEST_F(FirmwarePageTest, ControlsAtTheirPlaces)
{
    auto& page = Make();
    const QRect pageRect = page.rect();
    for (const int id : {1063, 1064, 1065, 1066, 1052, 1055, 1053, 1019, 1067, 1069, 1071,
                         1068, 1070, 1059, 1062, 1058, 1020, 1073, 1008, 1072, 1074, 1054}) {
        ASSERT_NE(page.Control(id), nullptr) << id;
        EXPECT_TRUE(pageRect.contains(page.Control(id)->geometry())) << id;
    }
    const auto at = [&](int id) { return page.Control(id)->geometry(); };
    for (const auto& [area, control] : {std::pair{page.escStartRect, kEscStartArea},
                                        {page.cardStartRect, kCardStartArea},
                                        {page.escResultRect, kEscResult},
                                        {page.cardResultRect, kCardResult}}) {
        const QRect picture = at(control);
        // The area's right and bottom are the lines just past the picture (border lines
        // do not count as inside).
        EXPECT_EQ(area, (AreaRect{picture.left(), picture.top(), picture.left() + picture.width(),
                                  picture.top() + picture.height()}))
            << control;
    }
    EXPECT_EQ(at(kEscProgress), at(kEscResult));
    EXPECT_EQ(at(kCardProgress), at(kCardResult));
    for (const auto& [label, field] :
         {std::pair{1052, kEscNowFirmware}, {1053, kEscChooser}, {1059, kCardNowFirmware}, {1058, kCardChooser}}) {
        SCOPED_TRACE(label);
        EXPECT_LT(at(label).right(), at(field).left());
        EXPECT_GE(at(label).center().y(), at(field).top());
        EXPECT_LE(at(label).center().y(), at(field).bottom());
    }
    EXPECT_GT(at(kEscChooser).top(), at(kEscNowFirmware).bottom());
    EXPECT_GT(at(kCardChooser).top(), at(kCardNowFirmware).bottom());
    EXPECT_TRUE(at(1064).contains(at(kInfoEdit))) << "the information text lies in its frame";

    // Progress displays hidden on their result images, which show Ready; "0%" in orange.
    for (CxSkinButton* progress : {page.escProgress, page.cardProgress}) {
        EXPECT_FALSE(progress->isVisible());
        EXPECT_EQ(progress->Caption(), "0%");
        EXPECT_EQ(progress->Kind(), SkinButtonKind::CheckBox);
        EXPECT_FALSE(progress->NormalImage().isNull());
        // Shown, its caption is drawn in orange.
        progress->show();
        const QImage shown = progress->grab().toImage();
        progress->hide();
        int orange = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) orange += shown.pixelColor(x, y) == QColor(247, 148, 29) ? 1 : 0;
        EXPECT_GT(orange, 10);
    }
    EXPECT_EQ(page.ResultBitmap(kEscResult), kBmpReady);
    EXPECT_EQ(page.ResultBitmap(kCardResult), kBmpReady);
    EXPECT_TRUE(page.Control(kEscResult)->isVisible());

    // Labels and texts.
    EXPECT_EQ(static_cast<QLabel*>(page.Control(1052))->text(), "Now Firmware");
    EXPECT_EQ(static_cast<QLabel*>(page.Control(1053))->text(), "Change Firmware");
    EXPECT_EQ(page.infoEdit->toPlainText(), "Sample firmware notes\nSecond line\n");
    EXPECT_TRUE(page.infoEdit->isReadOnly());
}

TEST_F(FirmwarePageTest, ColoursOfTheDarkTheme)
{
    auto& page = Make();
    page.devices().escFirmwareName() = "Vextor_V1.4";
    page.devices().Refresh();
    const QImage image = page.grab().toImage();
    // Page background black; the firmware name edits dark grey.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(182, 135), QColor(58, 58, 58));
    EXPECT_EQ(image.pixelColor(408, 159), QColor(58, 58, 58));
    EXPECT_EQ(image.pixelColor(182, 392), QColor(58, 58, 58));
    // The information pane is black.
    EXPECT_EQ(image.pixelColor(670, 590), QColor(Qt::black));
    // The name is written in white, starting 5 pixels lower than the edit's top.
    const QImage edit = page.escNowFirmware->grab().toImage();
    int firstWhiteRow = -1;
    for (int y = 0; y < edit.height() && firstWhiteRow < 0; ++y)
        for (int x = 0; x < edit.width(); ++x)
            if (edit.pixelColor(x, y).lightness() > 200) {
                firstWhiteRow = y;
                break;
            }
    EXPECT_GE(firstWhiteRow, 5);
    EXPECT_EQ(page.escNowFirmware->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(static_cast<QLabel*>(page.Control(1052))->palette().color(QPalette::WindowText), QColor(234, 234, 234));
}

TEST_F(FirmwarePageTest, ChoosersFilledWithNothingSelected)
{
    auto& page = Make();
    ASSERT_EQ(page.escFirmwareList->count(), 1);
    EXPECT_EQ(page.escFirmwareList->itemText(0), " Vextor_V1.5");
    ASSERT_EQ(page.cardFirmwareList->count(), 1);
    EXPECT_EQ(page.cardFirmwareList->itemText(0), " KVR_V1.40");
    EXPECT_EQ(page.escFirmwareList->currentIndex(), -1);
    EXPECT_EQ(page.cardFirmwareList->currentIndex(), -1);
}

TEST_F(FirmwarePageTest, StartAreaWithoutAChoiceSaysSo)
{
    auto& page = Make();
    Click({515, 142});
    Click({515, 392});
    ASSERT_EQ(boxes_.boxes.size(), 2u);
    EXPECT_EQ(boxes_.boxes[0].text, "Please select ESC Firmware version!");
    EXPECT_EQ(boxes_.boxes[1].text, "Please select Program Card Firmware version!");
    for (const auto& box : boxes_.boxes) {
        EXPECT_EQ(box.title, ApplicationTitle());
        EXPECT_EQ(box.icon, MessageIcon::None);
    }
    EXPECT_EQ(page.devices().escUpdateRequested(), 0);
    EXPECT_EQ(page.devices().cardUpdateRequested(), 0);
}

TEST_F(FirmwarePageTest, StartAreaWithAChoiceRaisesItsSectionsRequest)
{
    auto& page = Make();
    Choose(page.escFirmwareList, 0);
    Choose(page.cardFirmwareList, 0);
    ASSERT_EQ(page.escFirmwareList->currentIndex(), 0);

    // Points on the border lines and outside do nothing.
    for (QPoint p : {QPoint(440, 142), QPoint(590, 142), QPoint(515, 105), QPoint(515, 180), QPoint(515, 220),
                     QPoint(440, 392), QPoint(515, 430), QPoint(100, 100)})
        Click(p);
    EXPECT_EQ(page.devices().escUpdateRequested(), 0);
    EXPECT_EQ(page.devices().cardUpdateRequested(), 0);

    Click({441, 106});
    EXPECT_EQ(page.devices().escUpdateRequested(), 1);
    EXPECT_EQ(page.escFileName(), "Vextor_V1.5.mmc");
    Click({589, 429});
    EXPECT_EQ(page.devices().cardUpdateRequested(), 1);
    EXPECT_EQ(page.cardFileName(), "KVR_V1.40.xup");
    // Each section keeps its own file, whichever was clicked last.
    EXPECT_EQ(page.escFileName(), "Vextor_V1.5.mmc");
    EXPECT_TRUE(boxes_.boxes.empty());
}

// A file named ".mmc" (or " .mmc") has no title that leads back to it: it is not offered.
// An entry with an empty title that reaches the chooser anyway raises nothing.
TEST_F(FirmwarePageTest, EntryWithAnEmptyTitleRaisesNothingAndSaysNothing)
{
    ProgramFolder folder;
    folder.Write("Firmware/.mmc", ":00000001FF\r\n");
    folder.Write("Firmware/ .mmc", ":00000001FF\r\n");
    folder.Write("Firmware/.xup", "0003AABBCC\r\n");
    std::filesystem::remove(folder.path() + "/Firmware/Vextor_V1.5.mmc");
    std::filesystem::remove(folder.path() + "/Firmware/KVR_V1.40.xup");
    auto& page = MakeIn(folder.path());
    EXPECT_EQ(page.escFirmwareList->count(), 0);
    EXPECT_EQ(page.cardFirmwareList->count(), 0);
    page.escFirmwareList->addItem(QStringLiteral(" "), QByteArray(" "));
    Choose(page.escFirmwareList, 0);
    Click({515, 142});
    EXPECT_EQ(page.devices().escUpdateRequested(), 0);
    EXPECT_TRUE(boxes_.boxes.empty());
}

// A folder of a few hundred update files is listed as adding its entries one by one to a
// sorted chooser lists them (mixed case, digits, punctuation, names that are not UTF-8).
TEST_F(FirmwarePageTest, ManyFilesAreListedInTheChoosersSortedOrder)
{
    ProgramFolder folder;
    const char* pieces[] = {"a", "A", "v", "V", "1", "0", "_", "-", ".", "\xc3\xa9", "\xc3\x89", "\xe9", "\xff"};
    std::mt19937 random(9);
    for (int i = 0; i < 300; ++i) {
        std::string title;
        for (int j = 0, n = 1 + static_cast<int>(random() % 5); j < n; ++j)
            title += pieces[random() % std::size(pieces)];
        folder.Write("Firmware/" + title + (i % 2 ? ".mmc" : ".xup"), ":00000001FF\r\n");
    }
    auto& page = MakeIn(folder.path());
    std::vector<std::string> esc, card;
    ScanFirmwareFolder(folder.path() + "/Firmware", esc, card);
    for (auto [chooser, entries] : {std::pair{page.escFirmwareList, &esc}, std::pair{page.cardFirmwareList, &card}}) {
        CBitComboBox oneByOne;
        for (const std::string& entry : *entries)
            oneByOne.addItem(QString::fromStdString(entry),
                             QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
        ASSERT_GT(oneByOne.count(), 100);
        ASSERT_EQ(chooser->count(), oneByOne.count());
        for (int i = 0; i < chooser->count(); ++i) {
            ASSERT_EQ(chooser->itemText(i), oneByOne.itemText(i)) << i;
            ASSERT_EQ(chooser->itemData(i).toByteArray(), oneByOne.itemData(i).toByteArray()) << i;
        }
        EXPECT_EQ(chooser->currentIndex(), -1);
    }
}

TEST_F(FirmwarePageTest, HandCursorOnlyOverTheStartAreas)
{
    auto& page = Make();
    const std::vector<std::pair<QPoint, Qt::CursorShape>> moves = {
        {{515, 142}, Qt::PointingHandCursor}, {{515, 220}, Qt::ArrowCursor},  // result area: normal cursor
        {{515, 392}, Qt::PointingHandCursor}, {{440, 392}, Qt::ArrowCursor},  // border
        {{300, 300}, Qt::ArrowCursor},
    };
    // On Windows the pointer is moved through the system, and its move reaches the page a
    // little later: each shape is waited for.
    for (const auto& [point, shape] : moves) {
        QTest::mouseMove(&page, point);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.cursor().shape() == shape; }, 5000))
            << point.x() << "," << point.y() << ": shape " << page.cursor().shape();
    }
}

TEST_F(FirmwarePageTest, RefreshHookShowsTheIdentifiedNames)
{
    auto& page = Make();
    page.devices().escFirmwareName() = "Vextor_V1.4";
    page.devices().cardFirmwareName() = "VELDO KVR V1.30";
    page.devices().Refresh();
    EXPECT_EQ(page.escNowFirmware->text(), "Vextor_V1.4");
    EXPECT_EQ(page.cardNowFirmware->text(), "VELDO KVR V1.30");
    EXPECT_EQ(page.escNowFirmware->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(page.escNowFirmware->isReadOnly());
}

// A missing information file is reported by name, and the page still works.
TEST_F(FirmwarePageTest, MissingInformationFileIsReportedAndThePageStillWorks)
{
    auto& page = Make(/*withInformation=*/false);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    // Named with the system's separators ("C:\\...\\FirmwareInformation.txt" on Windows).
    EXPECT_TRUE(boxes_.boxes[0].text.contains(
        QString::fromStdString(NativeSeparators(folder_->path() + "/FirmwareInformation.txt"))))
        << boxes_.boxes[0].text.toStdString();
    EXPECT_EQ(boxes_.boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(page.infoEdit->toPlainText(), "");
    EXPECT_EQ(page.escFirmwareList->count(), 1);
    EXPECT_EQ(page.escProgress->Caption(), "0%");
    boxes_.boxes.clear();
    Click({515, 142});
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "Please select ESC Firmware version!");
    Choose(page.escFirmwareList, 0);
    Click({515, 142});
    EXPECT_EQ(page.devices().escUpdateRequested(), 1);
}

// The information pane shows the file of the page's language, the English one where that
// language has none, and a file of the user's own before the shipped ones; the shipped
// translations are UTF-8 and read as such, a user's 8-bit file as before (one character a
// byte where it is not UTF-8).
TEST_F(FirmwarePageTest, InformationFileOfTheLanguageElseEnglishAndTheUsersOwnFirst)
{
    auto shipped = [](const char* name) {
        const FileReadResult file =
            ReadRegularFile(SourcePath(std::string("res/") + name), 1 << 20, FileReadMode::Truncated);
        EXPECT_TRUE(file.Ok()) << name;
        return file.bytes;
    };
    struct Case {
        const char* what;
        const char* language;
        std::vector<std::pair<std::string, std::string>> files;  // "user/..." goes to the user's folder
        const char* shows;                                       // a line of the shown text
    };
    const std::vector<std::pair<std::string, std::string>> allShipped = {
        {"FirmwareInformation.txt", shipped("FirmwareInformation.txt")},
        {"FirmwareInformation_de.txt", shipped("FirmwareInformation_de.txt")},
        {"FirmwareInformation_zh_CN.txt", shipped("FirmwareInformation_zh_CN.txt")},
        {"FirmwareInformation_zh_TW.txt", shipped("FirmwareInformation_zh_TW.txt")},
        {"FirmwareInformation_ja.txt", shipped("FirmwareInformation_ja.txt")},
        {"FirmwareInformation_fr.txt", shipped("FirmwareInformation_fr.txt")},
    };
    auto plus = [&](std::pair<std::string, std::string> more) {
        auto files = allShipped;
        files.push_back(std::move(more));
        return files;
    };
    const Case cases[] = {
        {"English", "en", allShipped,
         "File > Open Firmware Folder... opens this folder for you. You can also drop the files on this window."},
        {"German", "de", allShipped,
         "„Datei › Firmware-Ordner öffnen…“ öffnet diesen Ordner für Sie. Sie können die Dateien auch auf dieses "
         "Fenster ziehen."},
        {"Chinese", "zh_CN", allShipped, "“文件 › 打开固件文件夹……”可为您打开此文件夹。您也可以将文件拖放到本窗口上。"},
        {"Traditional Chinese", "zh_TW", allShipped,
         "「檔案 › 開啟韌體資料夾……」可為您開啟此資料夾。您也可以將檔案拖放到本視窗上。"},
        {"Japanese", "ja", allShipped,
         "「ファイル › ファームウェア "
         "フォルダーを開く……」でこのフォルダーが開きます。ファイルをこのウィンドウにドロップすることもできます。"},
        {"French", "fr", allShipped,
         "«\u202fFichier › Ouvrir le dossier du firmware…\u202f» ouvre ce dossier pour vous. Vous pouvez aussi déposer "
         "les fichiers sur cette fenêtre."},
        {"no language given", "", allShipped, "Keep the USB Link plugged in until Finished is shown."},
        {"German without its file", "de", {allShipped[0]}, "Keep the USB Link plugged in until Finished is shown."},
        {"the user's own copy wins", "de", plus({"user/FirmwareInformation.txt", "Unser Verein: Caf\xe9 am Ring\n"}),
         "Unser Verein: Café am Ring"},
        {"the user's own German copy", "de", plus({"user/FirmwareInformation_de.txt", "Eigener Text\n"}),
         "Eigener Text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder data, user;
        for (const auto& [name, bytes] : c.files) {
            if (name.rfind("user/", 0) == 0)
                user.Write("veldo-link/" + name.substr(5), bytes);
            else
                data.Write(name, bytes);
        }
        CFirmwareUpdate::Options options;
        options.programFolder = data.path();
        options.userFirmwareFolder = user.path() + "/veldo-link/Firmware";
        options.messageBoxes = &boxes_;
        options.language = c.language;
        CFirmwareUpdate page(nullptr, options);
        EXPECT_TRUE(boxes_.boxes.empty());
        const QStringList lines = page.infoEdit->toPlainText().split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.shows))) << page.infoEdit->toPlainText().toStdString();
    }
}

TEST_F(FirmwarePageTest, EmptyFirmwareFolderLeavesEmptyChoosers)
{
    ProgramFolder folder;
    std::filesystem::remove_all(folder.path() + "/Firmware");
    auto& page = MakeIn(folder.path());
    EXPECT_EQ(page.escFirmwareList->count(), 0);
    EXPECT_EQ(page.cardFirmwareList->count(), 0);
    Click({515, 142});
    Click({515, 392});
    ASSERT_EQ(boxes_.boxes.size(), 2u);
    EXPECT_EQ(boxes_.boxes[1].text, "Please select Program Card Firmware version!");
}

}  // namespace

// The running program's page lists the update files a user added under
// $XDG_DATA_HOME/veldo-link/Firmware (on Windows %APPDATA%\veldo-link\Firmware) beside the
// shipped ones, each name once.
TEST_F(FirmwarePageTest, TheUsersOwnFirmwareFilesAreListedWithTheShippedOnes)
{
    ScratchFolder user;
    user.Write("veldo-link/Firmware/User_V9.mmc", ":00000001FF\r\n");
    user.Write("veldo-link/Firmware/Vextor_V1.6.mmc", ":00000001FF\r\n");  // also shipped
    // Only the page's making looks at XDG_DATA_HOME.
#ifdef _WIN32
    std::optional<EnvSetting> userData(std::in_place, "APPDATA", user.path());
#else
    std::optional<EnvSetting> userData(std::in_place, "XDG_DATA_HOME", user.path());
#endif
    auto& page = MakeIn("");
    userData.reset();

    QStringList entries;
    for (int i = 0; i < page.escFirmwareList->count(); ++i) entries << page.escFirmwareList->itemText(i);
    EXPECT_EQ(entries.count(" User_V9"), 1) << entries.join('|').toStdString();
    EXPECT_EQ(entries.count(" Vextor_V1.6"), 1) << entries.join('|').toStdString();
    EXPECT_EQ(entries.count(" Vextor_V1.5"), 1) << entries.join('|').toStdString();  // shipped only
}
