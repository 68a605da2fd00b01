// The menus' access letters in each language the window speaks, read from the main window's
// own menu bar: every menu and item has one, and no two in the same menu share it. Two items
// with the same letter make Alt+letter only highlight the first, so that Enter is needed.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

#include "app/CDravolen_SetupDlg.h"
#include "app/WindowLanguage.h"
#include "gui/app/AppFixture.h"

namespace {

// The faults of one row of access letters (the menu bar's titles, or one menu's items).
QStringList AccessLetterFaults(const QString& where, const QList<QAction*>& actions)
{
    QStringList faults;
    std::map<QKeySequence, QString> taken;
    for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        // Qt's own reading of the text: "&&" is an ampersand, the letter after a single "&" is the key.
        const QKeySequence letter = QKeySequence::mnemonic(action->text());
        if (letter.isEmpty()) {
            faults << QStringLiteral("%1: \"%2\" has no access letter").arg(where, action->text());
            continue;
        }
        const auto [other, isNew] = taken.emplace(letter, action->text());
        if (!isNew)
            faults << QStringLiteral("%1: %2 is the access letter of both \"%3\" and \"%4\"")
                          .arg(where, letter.toString(), other->second, action->text());
    }
    return faults;
}

TEST(MenuAccessLetters, AreUniqueWithinEachMenuInEveryLanguage)
{
    const QStringList languages = QStringList{QStringLiteral("en")} + WindowLanguage::Translated();
    for (const QString& code : languages) {
        const std::string language = code.toStdString();
        ASSERT_TRUE(WindowLanguage::Install(code)) << language;
        const ProgramFolder folder;
        CDravolen_SetupDlg window(NoLinkEnvironment(folder));

        const QList<QAction*> titles = window.menuBar()->actions();
        QStringList faults = AccessLetterFaults(QStringLiteral("menu bar"), titles);
        int items = 0;
        for (const QAction* title : titles) {
            ASSERT_NE(title->menu(), nullptr) << language << ": " << title->text().toStdString();
            faults << AccessLetterFaults(QStringLiteral("menu \"%1\"").arg(title->text()), title->menu()->actions());
            for (const QAction* item : title->menu()->actions()) items += item->isSeparator() ? 0 : 1;
        }
        EXPECT_TRUE(faults.isEmpty()) << language << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
        // What was read: the three menus and their thirteen items.
        EXPECT_EQ(titles.size(), 3) << language;
        EXPECT_EQ(items, 13) << language;
    }
    WindowLanguage::Install(QStringLiteral("en"));
}

}  // namespace
