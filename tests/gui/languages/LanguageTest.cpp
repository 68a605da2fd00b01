// The window in each of its languages. The same walk through the window (the support page,
// the ESC connected, the firmware page, a start without a file, a failing update, a close
// refused during an update, the About box, the connection check, a question with Qt's own
// buttons) reads every text shown from the widgets, menus and message boxes: in every
// translation none is left in English, not even in part. (Whether the texts fit their controls:
// gui/pages/TextsFitTest.cpp.)
#include "gui/app/AppFixture.h"

#include <algorithm>
#include <map>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include "app/AppIds.h"
#include "app/CAboutDlg.h"
#include "app/CConnectionCheckDlg.h"
#include "app/WindowLanguage.h"
#include "support/EnvSetting.h"
#include "support/TextFit.h"
#include "ui/pages/CEscSetup.h"

namespace {

using namespace AppIds;
using namespace FirmwarePageIds;
using namespace MainWindowIds;

// One text the user meets, and where: the same walk gives the same places in every language.
struct ShownText {
    QString where;
    QString text;
};

// Texts that are names, the same in every language: the product, the maker, the products,
// the running program's name (a title), web addresses (the links' descriptions).
bool IsName(const QString& text)
{
    static const QRegularExpression names(QStringLiteral(
        "^(Dravolen Racing VELDO USB Link( V2\\.4)?|VELDO (ORVA|PLAVO|TESK|KVR)|(https?://)?www\\.[^ ]+)$"));
    return names.match(text).hasMatch() || text == QCoreApplication::applicationName();
}

// What a language writes as English does: German, French, Spanish and Italian say
// "Firmware", Italian's File menu is "File", Spanish and Italian say "No".
bool SameInLanguage(const QString& language, const QString& text)
{
    const bool spanishOrItalian = language == QLatin1String("es") || language == QLatin1String("it");
    if (text == QLatin1String("Firmware"))
        return spanishOrItalian || language == QLatin1String("de") || language == QLatin1String("fr");
    if (text == QLatin1String("&No")) return spanishOrItalian;
    return language == QLatin1String("it") && text == QLatin1String("&File");
}

// The languages that write in their own script: a Latin word in them is a name or a term.
bool WritesInItsOwnScript(const QString& language)
{
    return language == QLatin1String("zh_CN") || language == QLatin1String("zh_TW") || language == QLatin1String("ja");
}

// Words a Chinese or Japanese text may hold in Latin letters: names, units and what the
// system calls things; Japanese RC racers say ESC.
bool LatinWordAllowedInOwnScript(const QString& language, const QString& word)
{
    static const QStringList allowed = {QStringLiteral("Dravolen"), QStringLiteral("Racing"), QStringLiteral("VELDO"),
                                        QStringLiteral("USB"),      QStringLiteral("Link"),   QStringLiteral("ORVA"),
                                        QStringLiteral("PLAVO"),    QStringLiteral("TESK"),   QStringLiteral("KVR"),
                                        QStringLiteral("KiB"),      QStringLiteral("HOME"),   QStringLiteral("udev"),
                                        QStringLiteral("TX"),       QStringLiteral("uid")};
    return allowed.contains(word) || (language == QLatin1String("ja") && word == QLatin1String("ESC"));
}

// The phrases of two words or more in an English text, between its separators (": ", "(",
// ")", line ends), leaving out phrases made of names alone ("VELDO USB Link").
QStringList EnglishPhrases(const QString& text)
{
    static const QStringList nameWords = {QStringLiteral("Dravolen"), QStringLiteral("Racing"), QStringLiteral("VELDO"),
                                          QStringLiteral("USB"), QStringLiteral("Link")};
    static const QRegularExpression separators(QStringLiteral("[:()\\n.,;!?\"]"));
    QStringList phrases;
    for (const QString& part : text.split(separators)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // One word, or a value ("uid 0"): not a phrase of the language.
        if (words.size() < 2 || part.contains(QRegularExpression(QStringLiteral("[0-9]")))) continue;
        if (std::all_of(words.begin(), words.end(), [](const QString& w) { return nameWords.contains(w); })) continue;
        phrases << words.join(QLatin1Char(' '));
    }
    return phrases;
}

// A line of the English report that holds values alone, the same in every language: a
// port's name with the port list's description, its device path.
bool ReportValues(const ShownText& english)
{
    return english.where.startsWith(QLatin1String("report")) && english.text.startsWith(QLatin1String("  ")) &&
           !english.text.contains(QLatin1String("opens:"));
}

class Walk {
public:
    void Add(const QString& where, const QString& text)
    {
        if (!text.trimmed().isEmpty()) texts.push_back({where, text});
    }
    // A widget's own texts and what a screen reader reads of it.
    void AddWidget(const QString& where, QWidget* w)
    {
        if (w->isWindow()) Add(where + ".title", w->windowTitle());
        if (auto* label = qobject_cast<QLabel*>(w)) Add(where + ".text", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(where + ".text", button->text());
        Add(where + ".name", w->accessibleName());
        Add(where + ".description", w->accessibleDescription());
        Add(where + ".tooltip", w->toolTip());
    }
    // A window and everything in it but the page the window never shows.
    void AddTree(const QString& where, QWidget* root)
    {
        AddWidget(where, root);
        int index = 0;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!OnTheNeverShownPage(w))
                AddWidget(where + "/" + w->metaObject()->className() + "#" + QString::number(index), w);
            ++index;
        }
    }
    void AddMenus(QMenuBar* bar)
    {
        int m = 0;
        for (QAction* title : bar->actions()) {
            Add(QStringLiteral("menu#%1").arg(m), title->text());
            int i = 0;
            if (title->menu())
                for (QAction* item : title->menu()->actions())
                    Add(QStringLiteral("menu#%1/item#%2").arg(m).arg(i++), item->text());
            ++m;
        }
    }
    // The report line by line (the lines of a port's name and path hold values alone: see
    // ReportValues).
    void AddReport(const QString& report)
    {
        int i = 0;
        for (const QString& line : report.split(QLatin1Char('\n'))) Add(QStringLiteral("report#%1").arg(i++), line);
    }
    std::vector<ShownText> texts;
};

class LanguageTest : public AppTest {
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        WindowLanguage::Install(QStringLiteral("en"));
    }

    // The walk through the window in `language`.
    std::vector<ShownText> WalkIn(const QString& language)
    {
        EXPECT_TRUE(WindowLanguage::Install(language)) << language.toStdString();
        boxes_ = RecordingBoxes{};
        updatesEnded_ = 0;
        Walk walk;
        Start(SimDevice::Esc);
        walk.AddMenus(W().menuBar());
        walk.AddTree(QStringLiteral("window@start"), &W());

        ConnectAndOpenFirmwarePage(kCmdEsc);
        walk.AddTree(QStringLiteral("window@esc"), &W());
        ClickPage(kEscStart);  // nothing chosen: asks for a file

        QObject::connect(&W(), &CDravolen_SetupDlg::aboutBoxOpened, &W(), [&](QDialog* box) {
            walk.AddTree(QStringLiteral("about"), box);
            QTimer::singleShot(0, box, [box] { box->accept(); });
        });
        Command(kCmdAbout);
        QObject::connect(&W(), &CDravolen_SetupDlg::connectionCheckOpened, &W(), [&](QDialog* box) {
            auto* check = static_cast<CConnectionCheckDlg*>(box);
            walk.AddWidget(QStringLiteral("check"), check);
            walk.AddWidget(QStringLiteral("check/copy"), check->copyButton());
            walk.AddWidget(QStringLiteral("check/close"), check->closeButton());
            walk.AddWidget(QStringLiteral("check/report"), check->reportView());
            walk.AddReport(check->reportView()->toPlainText());
            QTimer::singleShot(0, box, [box] { box->reject(); });
        });
        Command(kCmdConnectionCheck);

        // A question as the program asks it, with Qt's own buttons.
        QTimer::singleShot(0, &W(), [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                int i = 0;
                for (QAbstractButton* button : box->buttons())
                    walk.AddWidget(QStringLiteral("question/button#%1").arg(i++), button);
                box->reject();
            }
        });
        DefaultMessageBoxes().Ask(&W(), QStringLiteral("?"), QStringLiteral("Dravolen_Setup"));

        // A close refused while an update runs, then an update that fails.
        QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [this] { ++updatesEnded_; });
        sim_->UpdateSettings([](SimSettings& s) {
            s.Fault(SimExchange::EscPacket) = SimFault{.kind = SimFaultKind::LateReply, .delayMs = 100};
        });
        ChooseFirst(Page().escFirmwareList);
        ClickPage(kEscStart);
        Tick();
        EXPECT_TRUE(W().IsUpdateRunning());
        W().close();
        walk.AddTree(QStringLiteral("window@update"), &W());
        EXPECT_TRUE(WaitFor([&] { return updatesEnded_ >= 1; }));
        sim_->UpdateSettings([](SimSettings& s) {
            s.Fault(SimExchange::EscPacket) = SimFault{};
            s.Fault(SimExchange::EscStep2) = SimFault{SimFaultKind::WrongReply};
        });
        EXPECT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
        ClickPage(kEscStart);
        Tick();
        EXPECT_TRUE(WaitFor([&] { return updatesEnded_ >= 2; }));
        walk.AddTree(QStringLiteral("window@failed"), &W());

        int i = 0;
        for (const RecordingBoxes::Box& box : boxes_.boxes) {
            walk.Add(QStringLiteral("box#%1.text").arg(i), box.text);
            walk.Add(QStringLiteral("box#%1.title").arg(i++), box.title);
        }
        W().hide();
        return walk.texts;
    }
};

// The walk meets the texts it should: four boxes, the menus, the About box, the report.
TEST_F(LanguageTest, TheWalkMeetsEveryKindOfText)
{
    const std::vector<ShownText> english = WalkIn(QStringLiteral("en"));
    QStringList all;
    for (const ShownText& t : english) all << t.text;
    for (const char* expected :
         {"&Device", "Open Firmware &Folder…", "ESC firmware save", "Now Firmware",
          "Please select ESC Firmware version!", kEscStep2ErrorText, "Connection check",
          "About Dravolen Racing VELDO USB Link", "USB Connected: on", "Failed",
          "A firmware update is running. Please wait until it has ended before closing the program.",
          "The USB Link can be used (", "&No"}) {
        const QString text = QString::fromUtf8(expected);
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const QString& t) { return t.startsWith(text); }))
            << expected;
    }
}

TEST_F(LanguageTest, NoEnglishIsLeftInAnyTranslation)
{
    const std::vector<ShownText> english = WalkIn(QStringLiteral("en"));
    for (const QString& language : WindowLanguage::Translated()) {
        TearDown();
        const std::vector<ShownText> translated = WalkIn(language);
        std::map<QString, QString> byPlace;
        for (const ShownText& t : translated) byPlace[t.where] = t.text;
        int compared = 0;
        for (const ShownText& en : english) {
            const auto found = byPlace.find(en.where);
            EXPECT_NE(found, byPlace.end()) << language.toStdString() << ": nothing at " << en.where.toStdString()
                                            << " (English: " << en.text.toStdString() << ")";
            if (found == byPlace.end()) continue;
            const ShownText other{en.where, found->second};
            if (IsName(en.text) || ReportValues(en) ||
                !en.text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                continue;
            ++compared;
            const bool same = other.text == en.text && !SameInLanguage(language, en.text);
            EXPECT_FALSE(same) << language.toStdString() << ": English left at " << en.where.toStdString() << ": "
                               << en.text.toStdString();
            // Part of a text left in English ("ESC Connected: aus").
            for (const QString& phrase : EnglishPhrases(en.text))
                EXPECT_FALSE(!same && other.text.contains(phrase))
                    << language.toStdString() << ": \"" << phrase.toStdString() << "\" left in English at "
                    << en.where.toStdString() << ": " << other.text.toStdString();
            if (WritesInItsOwnScript(language) && !en.where.startsWith(QLatin1String("report"))) {
                static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
                // A port's path ("USB Link 位于 /dev/ttyUSB0") is a value, not words of a language.
                static const QRegularExpression path(QStringLiteral("/\\S*"));
                const QString words = QString(other.text).remove(path);
                for (auto it = word.globalMatch(words); it.hasNext();) {
                    const QString found = it.next().captured();
                    EXPECT_TRUE(LatinWordAllowedInOwnScript(language, found))
                        << language.toStdString() << ": \"" << found.toStdString() << "\" at " << en.where.toStdString()
                        << ": " << other.text.toStdString();
                }
            }
        }
        EXPECT_GE(compared, 60) << language.toStdString();
    }
}

// --lang, VELDO_LANG and the system's languages, as the window picks its language.
TEST(WindowLanguageChoice, ByHandThenTheSystemsFirstSpokenLanguageThenEnglish)
{
    struct Case {
        const char* byHand;
        QStringList system;
        const char* chosen;
    };
    const Case cases[] = {
        {"", {QStringLiteral("de-DE"), QStringLiteral("en-US")}, "de"},
        {"", {QStringLiteral("de_AT.UTF-8")}, "de"},
        {"", {QStringLiteral("zh-Hans-CN")}, "zh_CN"},
        {"", {QStringLiteral("zh_CN.UTF-8")}, "zh_CN"},
        {"", {QStringLiteral("zh-SG")}, "zh_CN"},
        {"", {QStringLiteral("zh-Hant-TW"), QStringLiteral("de")}, "zh_TW"},
        {"", {QStringLiteral("zh_TW.UTF-8")}, "zh_TW"},
        {"", {QStringLiteral("zh_HK")}, "zh_TW"},  // Hong Kong and Macao write Traditional Chinese
        {"", {QStringLiteral("zh-Hant-HK")}, "zh_TW"},
        {"", {QStringLiteral("zh-MO")}, "zh_TW"},
        {"", {QStringLiteral("zh-Hans-HK")}, "zh_CN"},  // the script named comes first
        {"", {QStringLiteral("zh-Hant")}, "zh_TW"},
        {"", {QStringLiteral("ja-JP")}, "ja"},
        {"", {QStringLiteral("fr-FR"), QStringLiteral("zh-CN")}, "fr"},
        {"", {QStringLiteral("fr_CA.UTF-8")}, "fr"},
        {"", {QStringLiteral("es-419")}, "es"},
        {"", {QStringLiteral("it_CH")}, "it"},
        {"", {QStringLiteral("pt-BR"), QStringLiteral("zh-CN")}, "zh_CN"},  // not spoken, the next is
        {"", {QStringLiteral("pt-PT")}, "en"},
        {"", {QStringLiteral("jv")}, "en"},  // not Japanese: a code is matched whole
        {"", {QStringLiteral("en-GB"), QStringLiteral("de")}, "en"},
        {"", {QStringLiteral("C")}, "en"},
        {"", {}, "en"},
        {"zh_CN", {QStringLiteral("de")}, "zh_CN"},
        {"en", {QStringLiteral("zh-CN")}, "en"},  // a bug report in English
        {"de", {}, "de"},
        {"zh_HK", {QStringLiteral("de")}, "zh_TW"},
        {"it", {QStringLiteral("de")}, "it"},
        {"pt", {QStringLiteral("de")}, "de"},  // not spoken: as if not asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowLanguage::Choose(QString::fromLatin1(c.byHand), c.system), QString::fromLatin1(c.chosen))
            << c.byHand << " / " << c.system.join(QLatin1Char(',')).toStdString();
}

TEST(WindowLanguageChoice, LangArgumentBeforeTheEnvironment)
{
    const EnvSetting env("VELDO_LANG", "de");
    EXPECT_EQ(
        WindowLanguage::ByHand({QStringLiteral("Dravolen_Setup"), QStringLiteral("--lang"), QStringLiteral("zh_CN")}),
        QStringLiteral("zh_CN"));
    EXPECT_EQ(WindowLanguage::ByHand({QStringLiteral("Dravolen_Setup"), QStringLiteral("--lang=en")}),
              QStringLiteral("en"));
    EXPECT_EQ(WindowLanguage::ByHand({QStringLiteral("Dravolen_Setup")}), QStringLiteral("de"));
    EXPECT_EQ(WindowLanguage::ByHand({QStringLiteral("Dravolen_Setup"), QStringLiteral("--lang")}),
              QStringLiteral("de"));
}

// Every language the window speaks is in the program, with Qt's own texts for it.
TEST(WindowLanguageChoice, EachLanguageIsCompiledIn)
{
    EXPECT_EQ(WindowLanguage::Translated().size(), 7);
    for (const QString& language : WindowLanguage::Translated()) {
        EXPECT_TRUE(WindowLanguage::Install(language)) << language.toStdString();
        EXPECT_NE(QCoreApplication::translate("UpdateMessages", kNoAckErrorText), QString::fromLatin1(kNoAckErrorText));
        // (Spanish and Italian say "No" as English does, not "Yes".)
        EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    }
    EXPECT_TRUE(WindowLanguage::Install(QStringLiteral("en")));
    EXPECT_EQ(QCoreApplication::translate("UpdateMessages", kNoAckErrorText), QString::fromLatin1(kNoAckErrorText));
}

}  // namespace
