// Every text of the window fits its control in every language the window speaks: the main
// window (its pages, its left panel and its menu bar), the About box and the connection
// check's dialog, as the user sees them. ctest also runs this at 1.5x and 2x, and the Windows
// build under Wine with Windows' own fonts.
#include <gtest/gtest.h>

#include <memory>

#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "app/CAboutDlg.h"
#include "app/CConnectionCheckDlg.h"
#include "app/CDravolen_SetupDlg.h"
#include "app/WindowLanguage.h"
#include "gui/app/AppFixture.h"
#include "support/TextFit.h"
#include "ui/controls/CxSkinButton.h"
#include "ui/pages/CFirmwareUpdate.h"

namespace {

class TextsFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(WindowLanguage::Install(QString::fromLatin1(GetParam()))); }
    void TearDown() override { WindowLanguage::Install(QStringLiteral("en")); }
    std::string Where() const
    {
        return std::string(GetParam()) + " at " + std::to_string(qApp->primaryScreen()->devicePixelRatio()) + "x";
    }
    // The main window with no link, shown.
    std::unique_ptr<CDravolen_SetupDlg> ShownWindow(const ProgramFolder& folder)
    {
        auto window = std::make_unique<CDravolen_SetupDlg>(NoLinkEnvironment(folder));
        window->show();
        return window;
    }
};

TEST_P(TextsFit, MainWindow)
{
    const ProgramFolder folder;
    const std::unique_ptr<CDravolen_SetupDlg> shown = ShownWindow(folder);
    CDravolen_SetupDlg& window = *shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList problems = TextsThatDoNotFit(&window);
    if (window.menuBar()->sizeHint().width() > window.menuBar()->width())
        problems << QStringLiteral("the menu bar needs %1, has %2")
                        .arg(window.menuBar()->sizeHint().width())
                        .arg(window.menuBar()->width());
    EXPECT_TRUE(problems.isEmpty()) << Where() << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
    // What was measured: the firmware page's labels are among them.
    EXPECT_GE(window.findChildren<QLabel*>().size(), 4);
}

// The progress displays' notes, which are painted only while an update runs.
TEST_P(TextsFit, ProgressNotes)
{
    const ProgramFolder folder;
    const std::unique_ptr<CDravolen_SetupDlg> window = ShownWindow(folder);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const CxSkinButton* display = window->firmwarePage()->escProgress;
    for (const QString& note :
         {CDravolen_SetupDlg::tr("Do not unplug"), CDravolen_SetupDlg::tr("Checking · do not unplug")}) {
        const int needed = QFontMetrics(display->NoteFont()).horizontalAdvance(note);
        EXPECT_LE(needed, display->CaptionRoom()) << Where() << ": \"" << note.toStdString() << "\"";
    }
}

TEST_P(TextsFit, AboutBoxAndConnectionCheck)
{
    CAboutDlg about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QStringList aboutProblems = TextsThatDoNotFit(&about);
    EXPECT_TRUE(aboutProblems.isEmpty()) << Where() << ":\n" << aboutProblems.join(QLatin1Char('\n')).toStdString();

    CConnectionCheckDlg check(QStringLiteral("report"));
    check.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&check));
    const QStringList checkProblems = TextsThatDoNotFit(&check);
    EXPECT_TRUE(checkProblems.isEmpty()) << Where() << ":\n" << checkProblems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextsFit,
                         ::testing::Values("en", "de", "zh_CN", "zh_TW", "ja", "fr", "es", "it"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
