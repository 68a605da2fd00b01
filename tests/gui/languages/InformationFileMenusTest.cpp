// The information file of each translated language names the menus as the window's menu bar
// reads in that language (without the access letter's mark): every "Menu › Item" it quotes
// is one of the menu bar's, and it names the File menu's Open Firmware Folder item and the
// Device menu. Its last line warns to keep the device connected until the firmware page
// says Finished, in that page's word for it.
#include <gtest/gtest.h>

#include <QFile>
#include <iterator>
#include <QMenuBar>
#include <QRegularExpression>

#include "app/AppIds.h"
#include "app/CDravolen_SetupDlg.h"
#include "app/MainWindowIds.h"
#include "app/WindowLanguage.h"
#include "gui/app/AppFixture.h"
#include "support/MenuTexts.h"
#include "support/SourceFolder.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "ui/pages/FirmwarePageIds.h"

namespace {

// The menu bar's path of an item ("File › Open Firmware Folder…"), as read.
QString PathOf(const QAction* item)
{
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return MenuTextAsRead(menu->menuAction()->text()) + QStringLiteral(" › ") + MenuTextAsRead(item->text());
    return {};
}

TEST(InformationFileMenus, NameTheMenusAsTheTranslatedMenuBarReads)
{
    struct Case {
        const char* language;
        const char* openQuote;
        const char* closeQuote;
    };
    // French sets a narrow no-break space inside its quotes.
    const Case cases[] = {{"de", "„", "“"},   {"zh_CN", "“", "”"},          {"zh_TW", "「", "」"},
                          {"ja", "「", "」"}, {"fr", "«\u202f", "\u202f»"}, {"es", "«", "»"},
                          {"it", "«", "»"}};
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(WindowLanguage::Translated().size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(WindowLanguage::Install(QString::fromLatin1(c.language)));
        const ProgramFolder folder;
        CDravolen_SetupDlg window(NoLinkEnvironment(folder));
        const QStringList menus = MenuPathsAsRead(window.menuBar());

        QFile file(QString::fromStdString(SourcePath(std::string("res/FirmwareInformation_") + c.language + ".txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());

        // Every quoted text with a "›" in it is a menu path of the window.
        const QRegularExpression quoted(QString::fromUtf8(c.openQuote) + QStringLiteral("([^") +
                                        QString::fromUtf8(c.closeQuote) + QStringLiteral("]*)") +
                                        QString::fromUtf8(c.closeQuote));
        QStringList named;
        for (auto it = quoted.globalMatch(text); it.hasNext();) named << it.next().captured(1);
        int paths = 0;
        for (const QString& name : named) {
            if (!name.contains(QStringLiteral("›"))) continue;
            ++paths;
            EXPECT_TRUE(menus.contains(name)) << name.toStdString() << " is no menu item of the window";
        }
        EXPECT_GE(paths, 1);

        const QAction* openFolder = window.action(AppIds::kCmdOpenFirmwareFolder);
        ASSERT_NE(openFolder, nullptr);
        EXPECT_TRUE(named.contains(PathOf(openFolder))) << PathOf(openFolder).toStdString();
        const QString device = PathOf(window.action(MainWindowIds::kCmdEsc)).section(QStringLiteral(" › "), 0, 0);
        ASSERT_FALSE(device.isEmpty());
        EXPECT_TRUE(named.contains(device)) << device.toStdString();

        const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
        const QString finished = QString::fromUtf8(c.openQuote) + ResultText(FirmwarePageIds::kBmpFinished) +
                                 QString::fromUtf8(c.closeQuote);
        EXPECT_TRUE(lines.back().contains(finished)) << lines.back().toStdString();
        EXPECT_TRUE(lines.back().contains(QStringLiteral("USB Link"))) << lines.back().toStdString();
    }
    WindowLanguage::Install(QStringLiteral("en"));
}

}  // namespace
