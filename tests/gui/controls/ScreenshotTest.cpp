// Screenshots of the skinned controls in each look, with the program's own bitmaps, for
// docs/controls/. Runs only when VELDO_CONTROLS_SCREENSHOTS names the folder to write to:
//   VELDO_CONTROLS_SCREENSHOTS=docs/controls QT_QPA_PLATFORM=offscreen test_gui_controls --gtest_filter='Screenshot*'
#include "tests/gui/controls/ControlTestSupport.h"
#include "ui/controls/Bitmaps.h"
#include "ui/controls/CBitComboBox.h"
#include "ui/controls/CxSkinButton.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// Renders the skinned controls on a black host window and writes one PNG per look into the folder
// named by the environment. SetUp skips the test when that folder or the bitmaps are not there, so
// an ordinary test run writes nothing. A test puts its controls in the host window, brings them
// into a look with setters or mouse events, and saves a picture before going on to the next look.
// The steps build on each other: check state, pointer position and a held button carry over from
// one picture to the next.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = qEnvironmentVariable("VELDO_CONTROLS_SCREENSHOTS");
        if (folder.isEmpty())
            GTEST_SKIP() << "set VELDO_CONTROLS_SCREENSHOTS to a folder to write the screenshots";
        // Two bitmaps are probed as a sign that the resources are linked in; the tests also load
        // other numbers.
        if (!QFile::exists(BitmapResourcePath(179)) || !QFile::exists(BitmapResourcePath(181)))
            GTEST_SKIP() << "the bitmaps are not compiled in";
        // mkpath also succeeds when the folder already exists, so a repeated run writes over the
        // earlier pictures.
        ASSERT_TRUE(QDir().mkpath(folder));
        QPalette black = host.window.palette();
        black.setColor(QPalette::Window, Qt::black);
        host.window.setPalette(black);
        host.window.setAutoFillBackground(true);
    }

    // grab() renders the widget with its children, so no real screen is needed. A failed write is
    // an EXPECT, which lets the remaining pictures still be made.
    void Save(QWidget* widget, const QString& name)
    {
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
    }

    QString folder;
    Host host;
};

TEST_F(ScreenshotTest, PageSelectors)
{
    // As in the main window's left panel: support selector over firmware selector.
    host.window.resize(250, 80);
    auto* support = new CxSkinButton(&host.window);
    support->Attach(ButtonStyle::kAutoRadioButton);
    support->LoadSkin(149, 148, 150);
    support->setGeometry(30, 5, 200, 25);
    auto* firmware = new CxSkinButton(&host.window);
    firmware->Attach(ButtonStyle::kAutoRadioButton);
    firmware->LoadSkin(146, 145, 147);
    firmware->setGeometry(30, 40, 200, 25);
    support->show();
    firmware->show();

    support->SetCheck(true);
    // Checking a radio posts the uncheck to its siblings. Running the queue here keeps that
    // message from arriving during a later step.
    QCoreApplication::sendPostedEvents();
    Save(&host.window, QStringLiteral("selectors-support-checked"));

    Move(firmware, QPoint(50, 10));
    ASSERT_TRUE(firmware->IsHovering());
    Save(&host.window, QStringLiteral("selectors-firmware-hover"));

    Click(firmware, QPoint(50, 10));
    // The click checks firmware at once, but support is unchecked through the queue; without the
    // wait the picture could show both checked.
    ASSERT_TRUE(WaitFor([&] { return support->GetCheck() == 0; }));
    // Parks the pointer below both buttons (firmware ends at y = 65), so that no hover look gets
    // into the picture.
    Move(&host.window, QPoint(5, 75));
    Save(&host.window, QStringLiteral("selectors-firmware-checked"));

    firmware->SetCheck(false);
    support->SetCheck(true);
    firmware->setEnabled(false);
    Save(&host.window, QStringLiteral("selectors-firmware-disabled"));
}

TEST_F(ScreenshotTest, ProgressDisplay)
{
    host.window.resize(170, 95);
    auto* progress = new CxSkinButton(&host.window);
    progress->Attach(ButtonStyle::kOwnerDraw);
    progress->setGeometry(10, 10, 150, 75);
    // The same bitmap serves as normal, pressed and hover face, so the pictures differ only in how
    // the caption is drawn.
    progress->LoadSkin(179, 179, 179);
    progress->setText(QStringLiteral("0%"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(20);
    progress->setFont(arial);
    progress->captionColor = QColor(247, 148, 29);
    progress->show();
    Save(&host.window, QStringLiteral("progress-normal"));
    progress->setText(QStringLiteral("57%"));
    progress->SetCheck(true);
    Save(&host.window, QStringLiteral("progress-checked"));
    // A checked button shifts its caption even when disabled, so the check is cleared first.
    progress->SetCheck(false);
    progress->setEnabled(false);
    Save(&host.window, QStringLiteral("progress-disabled"));
}

TEST_F(ScreenshotTest, FirmwareChooser)
{
    host.window.resize(250, 40);
    auto* chooser = new CBitComboBox(&host.window);
    chooser->fontFace = QStringLiteral("Microsoft Sans Serif");
    chooser->fontSize = 85;
    chooser->setGeometry(10, 10, 230, 20);
    for (const char* name : {"VELDO_ESC_V2.1", "VELDO_ESC_V1.8", "VELDO_ESC_V2.0_LongNameForTheDropDownList"})
        chooser->addItem(QString::fromLatin1(name));
    chooser->show();
    Save(&host.window, QStringLiteral("chooser-empty-normal"));
    // Items are chosen by text, which keeps the pictures independent of the position addItem gives
    // them.
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("VELDO_ESC_V2.0_LongNameForTheDropDownList")));
    Save(&host.window, QStringLiteral("chooser-long-text-cut"));
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("VELDO_ESC_V2.1")));
    Save(&host.window, QStringLiteral("chooser-normal"));
    Move(chooser, QPoint(30, 10));
    Save(&host.window, QStringLiteral("chooser-hot"));
    // The button stays held through the next two pictures, until the Release below.
    Press(chooser, QPoint(30, 10));
    Save(&host.window, QStringLiteral("chooser-pressed"));
    QAbstractItemView* list = chooser->view();
    ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }));
    // The list lives in a popup window of its own, so a grab of the host window would not contain
    // it.
    Save(list->window(), QStringLiteral("chooser-list"));
    Release(chooser, QPoint(30, 10));
    // Closes the list explicitly instead of relying on the release to do so. The pointer is still
    // over the chooser afterwards, hence the hot look.
    chooser->hidePopup();
    ASSERT_TRUE(WaitFor([&] { return !list->isVisible(); }));
    Save(&host.window, QStringLiteral("chooser-hot-after-release"));
}

}  // namespace
