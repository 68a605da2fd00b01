// The style of each translation in res/translations, as a native reader of the language
// expects it: German addresses the reader as "Sie", quotes „…“, starts a sentence after a
// colon in capitals and keeps its terms; Chinese and Japanese write full-width punctuation
// and "……" for an ellipsis; Simplified Chinese keeps its terms 电调, 编程卡, 固件, 升级,
// Traditional Chinese its 電調, 程式卡, 韌體, 更新 in Traditional characters, and both
// Traditional Chinese and Japanese quote 「…」; Japanese writes ファームウェア and アップデート
// in full-width katakana; French quotes « … » and sets a no-break space before its high
// punctuation; Spanish quotes «…» and opens a question with ¿ and an exclamation with ¡;
// Italian quotes «…»; each says ESC, program card and update as the hobby does in its
// language. Every translation keeps its source's placeholders. The translated information files keep the same rules. (Whether each text is
// translated at all: test_unit_translations.)
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/SourceFolder.h"

namespace {

// One translated text of a .ts file, named as lupdate names it.
struct Entry {
    // `file` is the bare name of the .ts file, `comment` is the note lupdate keeps to tell equal
    // source texts apart and may be empty, and `translation` is the text that the style rules and
    // the placeholder check look at.
    QString file, context, source, comment, translation;

    std::string Name() const
    {
        // The three-argument arg() fills its places in one pass. A source such as "Groups: %1"
        // holds placeholders of its own, and chained calls of arg() would put the next value into
        // those.
        QString name = QStringLiteral("%1: %2 \"%3\"").arg(file, context, source);
        // The comment goes into a literal of its own, which is then appended, so a %1 that came in
        // with the source text stays as it is.
        if (!comment.isEmpty()) name += QStringLiteral(" (%1)").arg(comment);
        return name.toStdString();
    }
};

// Walks the XML once and returns the live messages in file order. Failures are recorded with
// EXPECT because gtest's ASSERT macros need a function returning void; the caller still gets the
// list and has to check that it is long enough.
std::vector<Entry> ReadEntries(const QString& file)
{
    QFile ts(QString::fromStdString(SourcePath("res/translations/" + file.toStdString())));
    EXPECT_TRUE(ts.open(QIODevice::ReadOnly)) << ts.fileName().toStdString();
    std::vector<Entry> entries;
    QXmlStreamReader xml(&ts);
    QString context;
    // Kept outside the loop because one message is spread over several elements: source, comment
    // and translation arrive in separate turns and are gathered here.
    Entry entry;
    while (!xml.atEnd()) {
        // Only start tags matter. readElementText() below reads on to the matching end tag, so the
        // text and the end tag of such an element never come round in this loop.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            // A context's name stands ahead of its messages, so this value holds for each message
            // until the next name is read.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starting afresh empties the comment too. Otherwise a message without one would carry
            // the comment of the message before it.
            entry = Entry{file, context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            entry.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be read before readElementText(), which moves the reader on to
            // the end tag, where there are no attributes. A vanished message is one whose source
            // text lupdate no longer finds in the program; one marked unfinished is still entered.
            const bool vanished = xml.attributes().value(QLatin1String("type")) == QLatin1String("vanished");
            // By default readElementText() accepts plain text only. A child element inside the
            // translation, such as a plural form, raises a reader error, which the check after the
            // loop reports.
            entry.translation = xml.readElementText();
            // The translation completes the entry. This relies on source and comment standing
            // before it in the message, the order in which lupdate writes them.
            if (!vanished) entries.push_back(entry);
        }
    }
    // A parse error makes atEnd() true as well, so the loop ends quietly in the middle of a broken
    // file. Only this check tells that from a proper end.
    EXPECT_FALSE(xml.hasError()) << file.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

// A fault of style: where `pattern` matches a translation into one of `languages` (codes
// separated by spaces), the text has it.
struct StyleRule {
    // Codes as in kFiles, with exactly one space between them; StyleFaults compares whole codes.
    const char* languages;
    // Worded to follow the name of the text in a failure message. RulesFindTheirFaults compares
    // the beginning of it, so a new wording here may need one there.
    const char* fault;
    // A regular expression in UTF-8 that describes the wrong writing, not the right one: no match
    // means no fault.
    const char* pattern;
};

const StyleRule kRules[] = {
    {"de", "addresses the reader as \"du\" (the window says \"Sie\")",
     "(?i)\\b(du|dich|dir|dein|deine|deinem|deinen|deiner|deines)\\b"},
    {"de", "has a straight double quote (German quotes are „…“)", "\""},
    {"de", "has quotes other than „…“", "”|«|»|^[^„]*“|„[^“]*(„|$)|“[^„]*“"},
    {"de", "starts the sentence after a colon in lower case", ": (der|die|das|es|ein|eine|einen|kein|keine|sie|er) "},
    {"de", "calls the update an \"Aktualisierung\" (the window says \"Update\")", "(?i)aktualisier"},
    {"de zh_CN zh_TW ja fr es it", "writes \"Udev\" (the tool is \"udev\")", "\\bUdev"},
    {"zh_CN zh_TW ja", "has half-width punctuation after Chinese or Japanese text (，。：；！？)",
     // (An opening bracket counts as Han for the regular expressions: 「.mmc」 names a file ending.)
     "(?![「『《〈【])[\\p{Han}\\p{Hiragana}\\p{Katakana}，。：；！？）”」][,.:;!?]"},
    {"zh_CN zh_TW ja", "has half-width punctuation before Chinese or Japanese text (，。：；！？)",
     "[,:;!?]\\s*[\\p{Han}\\p{Hiragana}\\p{Katakana}]"},
    {"zh_CN zh_TW ja",
     "has half-width brackets at Chinese or Japanese text (（）; only an access letter's (&X) stays half-width)",
     "[\\p{Han}\\p{Hiragana}\\p{Katakana}]\\((?!&[A-Za-z0-9]\\))|\\([\\p{Han}\\p{Hiragana}\\p{Katakana}]|[\\p{Han}\\p{"
     "Hiragana}\\p{Katakana}]\\)|\\)[\\p{Han}\\p{Hiragana}\\p{Katakana}]"},
    {"zh_CN zh_TW ja", "has a single … or ... (the Chinese and Japanese ellipsis is ……)", "(?<!…)…(?!…)|\\.\\.\\."},
    {"zh_CN", "says 更新 (the window's word for an update is 升级)", "更新"},
    {"zh_CN", "says 韧体 (the window's word for firmware is 固件)", "韧体|韌體"},
    {"zh_CN", "says ESC or 调速器 (the window's word for the ESC is 电调)", "\\bESC\\b|调速器"},
    {"zh_CN", "says 程序卡 or 设定卡 (the window's word for the program card is 编程卡)", "程序卡|设定卡|设置卡"},
    {"zh_TW ja", "has quotes other than 「…」", "[\"“”«»„]"},
    {"zh_TW", "says 升級 (the window's word for an update is 更新)", "升級|升级"},
    {"zh_TW", "says 固件 (the window's word for firmware is 韌體)", "固件|韧体"},
    {"zh_TW", "says ESC or 調速器 (the window's word for the ESC is 電調)", "\\bESC\\b|調速器|调速器"},
    {"zh_TW", "says 編程卡 or 程序卡 (the window's word for the program card is 程式卡)", "編程卡|编程卡|程序卡"},
    {"zh_TW", "has Simplified characters (Taiwan writes Traditional ones)",
     "[设连电调编级请选择开关动这为们时无误读写发过还进报档资页显认试错传输数据装线应帮]"},
    {"ja", "has half-width katakana", "[\\x{FF61}-\\x{FF9F}]"},
    {"ja", "says ファームウエア (the window writes ファームウェア)", "ファームウエア"},
    {"ja", "says 更新 or アップデイト (the window's word for an update is アップデート)", "更新|アップデイト"},
    {"ja", "calls the program card otherwise than プログラムカード",
     "プログラムボックス|プログラミングカード|設定カード"},
    {"fr es it", "has a straight double quote or “…” (the quotes are «…»)", "[\"“”„]"},
    {"fr", "has no narrow no-break space inside « … »", "«(?!\\x{202F})|(?<!\\x{202F})»"},
    {"fr", "has no narrow no-break space before ; ! ?", "(?<!\\x{202F})[;!?]"},
    {"fr", "has no no-break space before a colon", "(?<![\\x{00A0}\\x{202F}]):(?!//)"},
    {"fr it", "has a straight apostrophe (the window writes ’)", "'"},
    {"fr", "calls the update otherwise than « mise à jour »", "(?i)mise à niveau|actualis"},
    {"fr", "says « micrologiciel » (the hobby says firmware)", "(?i)micrologiciel"},
    {"fr", "calls the ESC otherwise than « variateur »", "(?i)contrôleur|régulateur|\\bESC\\b"},
    {"es it", "has a space inside «…»", "«\\s|\\s»"},
    {"es", "ends a question not opened with ¿", "(^|[.!?]\\s)[^¿.!?]*\\?"},
    {"es", "ends an exclamation not opened with ¡", "(^|[.!?]\\s)[^¡.!?]*!"},
    {"es", "calls the ESC otherwise than « variador »", "(?i)\\bregulador|\\bESC\\b"},
    {"it", "calls the ESC otherwise than « regolatore »", "(?i)variatore|\\bESC\\b"},
    {"it", "calls the update an « upgrade » or « update » (the window says aggiornamento)", "(?i)\\bupgrade|\\bupdate"},
};

// The faults `text`, a translation into `language`, has.
QStringList StyleFaults(const QString& language, const QString& text)
{
    // Filled in the order of kRules, at most once for each rule, however many places in the text
    // break it.
    QStringList faults;
    for (const StyleRule& rule : kRules) {
        // Splitting into whole codes keeps one code from matching as a part of another. A language
        // that no rule names gets an empty list, which looks the same as a faultless text.
        if (!QString::fromLatin1(rule.languages).split(QLatin1Char(' ')).contains(language)) continue;
        // With Unicode properties \b treats accented letters as parts of words, and \s also
        // matches no-break spaces, so the rule against a space inside «…» finds those too.
        const QRegularExpression pattern(QString::fromUtf8(rule.pattern),
                                         QRegularExpression::UseUnicodePropertiesOption);
        // An invalid expression matches nothing, so a mistyped rule would pass every text. This
        // check makes it fail instead.
        EXPECT_TRUE(pattern.isValid()) << rule.pattern << ": " << pattern.errorString().toStdString();
        if (pattern.match(text).hasMatch()) faults << QString::fromUtf8(rule.fault);
    }
    return faults;
}

// A set, so order and repetition don't count: "%2, %1, %1" and "%1, %2" both give %1 and %2. A
// translation may therefore move or repeat a placeholder, but not drop or add one.
QSet<QString> Placeholders(const QString& text)
{
    // Takes one digit after the percent sign, so "%10" counts as %1, and forms such as %n or %L1
    // are not seen. Static, so that it is compiled only once.
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) found.insert(it.next().captured());
    return found;
}

struct TranslationFile {
    // This one code selects the style rules, completes the name of the information file, and must
    // equal both the key's suffix in the launcher and xml:lang in the metainfo.
    const char* language;
    const char* file;
};
// A language added here comes under each test that loops over this table, but its style is checked
// only once rules in kRules carry its code too.
const TranslationFile kFiles[] = {{"de", "veldo_de.ts"}, {"zh_CN", "veldo_zh_CN.ts"}, {"zh_TW", "veldo_zh_TW.ts"},
                                  {"ja", "veldo_ja.ts"}, {"fr", "veldo_fr.ts"},       {"es", "veldo_es.ts"},
                                  {"it", "veldo_it.ts"}};

TEST(TranslationStyle, EveryTranslationReadsAsItsLanguageWritesIt)
{
    for (const TranslationFile& f : kFiles) {
        const std::vector<Entry> entries = ReadEntries(QString::fromLatin1(f.file));
        // Without a lower limit an empty or cut-off list would pass, since the loop below would
        // find nothing to complain about.
        EXPECT_GE(entries.size(), 100u) << f.file;  // the whole file was read
        for (const Entry& e : entries)
            for (const QString& fault : StyleFaults(QString::fromLatin1(f.language), e.translation))
                ADD_FAILURE() << e.Name() << " " << fault.toStdString() << ": " << e.translation.toStdString();
    }
}

// The information file of each language (res/FirmwareInformation_CODE.txt) is UTF-8 and
// follows the same rules, line by line.
TEST(TranslationStyle, EveryInformationFileReadsAsItsLanguageWritesIt)
{
    for (const TranslationFile& f : kFiles) {
        const std::string name = std::string("res/FirmwareInformation_") + f.language + ".txt";
        QFile file(QString::fromStdString(SourcePath(name)));
        // ASSERT leaves the whole test, so after one missing file the languages further down the
        // table are not checked in that run.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromUtf8(file.readAll());
        // fromUtf8() puts U+FFFD in place of bytes it can't decode, so finding that character
        // shows that the file was in some other encoding.
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << name << " is not UTF-8";
        // Each line is judged alone, so ^ and $ in the rules mean the line's ends: a German „ has
        // to be closed on the line where it was opened.
        const QStringList lines = text.split(QLatin1Char('\n'));
        EXPECT_GE(lines.size(), 20) << name;  // the whole file was read
        for (int i = 0; i < lines.size(); ++i)
            for (const QString& fault : StyleFaults(QString::fromLatin1(f.language), lines[i]))
                ADD_FAILURE() << name << ":" << i + 1 << " " << fault.toStdString() << ": " << lines[i].toStdString();
    }
}

TEST(TranslationStyle, EveryTranslationKeepsItsPlaceholders)
{
    // The list that ReadEntries returns is a temporary, but the range-for keeps it alive until its
    // loop ends, so the references to its entries stay valid.
    for (const TranslationFile& f : kFiles)
        for (const Entry& e : ReadEntries(QString::fromLatin1(f.file)))
            EXPECT_EQ(Placeholders(e.translation), Placeholders(e.source))
                << e.Name() << " has other placeholders than its source: " << e.translation.toStdString();
}

// The desktop's launcher (dist/linux/*.desktop) and the software centres' description
// (*.metainfo.xml) speak each language the window speaks, by the same rules: the launcher's
// GenericName and Comment, the summary, and each paragraph and item of the description.
TEST(TranslationStyle, TheLauncherAndItsDescriptionSpeakEveryLanguage)
{
    QFile desktop(QString::fromStdString(SourcePath("dist/linux/example.dravolenracing.VeldoUsbLink.desktop")));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'));

    QFile metainfo(QString::fromStdString(SourcePath("dist/linux/example.dravolenracing.VeldoUsbLink.metainfo.xml")));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    // Each translated element's texts by language ("summary", "p", "li"), and the English ones.
    std::map<QString, std::map<QString, QStringList>> translated;
    // Counts the elements that have no xml:lang. These counts are the measure for each translation
    // further down.
    std::map<QString, int> english;
    QXmlStreamReader xml(&metainfo);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString element = xml.name().toString();
        if (element != QLatin1String("summary") && element != QLatin1String("p") && element != QLatin1String("li"))
            continue;
        // The attribute is asked for by its qualified name, prefix included, and before the
        // element's text is read, because reading moves the reader past the start tag.
        const QString language = xml.attributes().value(QLatin1String("xml:lang")).toString();
        const QString text = xml.readElementText().simplified();
        if (language.isEmpty())
            ++english[element];
        else
            translated[language][element] << text;
    }
    // After a parse error the counts would cover only the part read so far, so the test stops
    // before comparing them.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // These three numbers pin the shape of the English description: a paragraph or item added
    // there needs its number changed here. An element that is absent altogether is entered with 0
    // by operator[] and so fails the comparison.
    EXPECT_EQ(english[QStringLiteral("summary")], 1);
    EXPECT_EQ(english[QStringLiteral("p")], 2);
    EXPECT_EQ(english[QStringLiteral("li")], 4);

    for (const TranslationFile& f : kFiles) {
        const QString language = QString::fromLatin1(f.language);
        for (const QString& key : {QStringLiteral("GenericName"), QStringLiteral("Comment")}) {
            // For German this gives "GenericName[de]=". The closing bracket and the equals sign
            // make sure that the whole code and the whole key match.
            const QString start = QStringLiteral("%1[%2]=").arg(key, language);
            const auto line =
                std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
            // Has to stop the test, because `line` is dereferenced below and must not be the end
            // iterator.
            ASSERT_NE(line, lines.end()) << f.language << ": no " << start.toStdString() << " in the launcher";
            // Only the value after the equals sign is judged. Passing the whole line would put the
            // key in front, and rules that look at the start of a text would see that instead.
            for (const QString& fault : StyleFaults(language, line->mid(start.size())))
                ADD_FAILURE() << "the launcher's " << line->toStdString() << " " << fault.toStdString();
        }
        for (const auto& [element, count] : english) {
            // operator[] makes an empty list for a language or element that was not found, so a
            // missing translation shows up as 0 texts against the English count.
            const QStringList& texts = translated[language][element];
            // Only the number of texts is compared, not which belongs to which. As an EXPECT it
            // lets the texts that are there still be judged.
            EXPECT_EQ(texts.size(), count) << f.language << ": the metainfo's <" << element.toStdString() << ">";
            for (const QString& text : texts)
                for (const QString& fault : StyleFaults(language, text))
                    ADD_FAILURE() << f.language << ": the metainfo's " << text.toStdString() << " "
                                  << fault.toStdString();
        }
    }
}

// The rules find the faults they are for, and leave the window's way of writing alone.
TEST(TranslationStyle, RulesFindTheirFaults)
{
    struct Case {
        const char* language;
        const char* text;
        const char* fault;  // the start of the one fault found; none for a clean text
    };
    // A faulty text must break exactly one rule of its language, so it has to be faultless by all
    // the others, and a new rule in kRules can upset cases written for another. The clean texts
    // guard the exceptions: (&F) keeps its half-width brackets, ".mmc" may follow 「, ESC is
    // allowed in Japanese, "nein" after a colon is not among the words that need a capital, and
    // the ¿ may stand inside a bracket.
    const Case cases[] = {
        {"de", "Bitte wähle deine Firmware-Version!", "addresses the reader"},
        {"de", "Der Ordner \"%1\" fehlt.", "has a straight double quote"},
        {"de", "Der Ordner “%1” fehlt.", "has quotes other than"},
        {"de", "Der Ordner „%1„ fehlt.", "has quotes other than"},
        {"de", "Der Ordner „%1 fehlt.", "has quotes other than"},
        {"de", "Update abgebrochen: das Gerät steht mitten im Update.", "starts the sentence after a colon"},
        {"de", "%1 scheint beschädigt. Trotzdem aktualisieren?", "calls the update"},
        {"de", "Udev-Regel %1: %2", "writes \"Udev\""},
        {"de", "Der Ordner „%1“ kann nicht nach „%2“ kopiert werden: %3", nullptr},
        {"de", "lässt sich öffnen: nein, %1", nullptr},
        {"de", "udev-Regel %1: %2", nullptr},
        {"zh_CN", "升级错误:TX=0xd6，设备无应答（超时）！", "has half-width punctuation after"},
        {"zh_CN", "升级错误：TX=0xd6，设备无应答（超时）!", "has half-width punctuation after"},
        {"zh_CN", "请拔下 USB Link, 然后重新插入。", "has half-width punctuation before"},
        {"zh_CN", "当前固件(%1)", "has half-width brackets"},
        {"zh_CN", "打开固件文件夹(&F)…", "has a single …"},
        {"zh_CN", "[...]（其余部分未显示）", "has a single …"},
        {"zh_CN", "显示固件更新页面", "says 更新"},
        {"zh_CN", "ESC 固件", "says ESC"},
        {"zh_CN", "请选择程序卡固件版本！", "says 程序卡"},
        {"zh_CN", "打开固件文件夹(&F)……", nullptr},
        {"zh_CN", "设备(&D)", nullptr},
        {"zh_CN", "升级错误：TX=0xd6，设备无应答（超时）！", nullptr},
        {"zh_CN", "其他串口：%1（veldo-link ports 可列出）", nullptr},
        {"zh_CN", "[……]（文件超过 %1 KiB，其余部分未显示）", nullptr},
        {"zh_TW", "無法讀取檔案“%1”。", "has quotes other than"},
        {"zh_TW", "請選擇電調固件版本！", "says 固件"},
        {"zh_TW", "請選擇程序卡韌體版本！", "says 編程卡"},
        {"zh_TW", "顯示韌體升級頁面", "says 升級"},
        {"zh_TW", "显示韌體更新頁面", "has Simplified characters"},
        {"zh_TW", "開啟韌體資料夾(&F)…", "has a single …"},
        {"zh_TW", "更新錯誤：TX=0xd6，裝置沒有回應（逾時）！", nullptr},
        {"zh_TW", "無法讀取檔案「%1」。", nullptr},
        {"ja", "ファイル「%1」を読み込めません.", "has half-width punctuation after"},
        {"ja", "ファームウエアのバージョン", "says ファームウエア"},
        {"ja", "ﾌｧｲﾙ", "has half-width katakana"},
        {"ja", "ファームウェアを更新する", "says 更新"},
        {"ja", "接続チェック(&C)...", "has a single …"},
        {"ja", "ファイル(&F)", nullptr},
        {"ja", "「.mmc」ファイルは ESC 用です。", nullptr},
        {"ja", "アップデート エラー：TX=0xd6、デバイスの応答がありません（タイムアウト）！", nullptr},
        {"fr", "Impossible de lire le fichier \"%1\".", "has a straight double quote"},
        {"fr", "Impossible de lire le fichier «\u202f%1 ».", "has no narrow no-break space inside"},
        {"fr", "Le fichier est vide !", "has no narrow no-break space before ; ! ?"},
        {"fr", "Groupes : %1", "has no no-break space before a colon"},
        {"fr", "Affiche la page d'assistance", "has a straight apostrophe"},
        {"fr", "Erreur d’actualisation", "calls the update otherwise"},
        {"fr", "Mise à jour du micrologiciel", "says « micrologiciel »"},
        {"fr", "Impossible de lire le fichier «\u202f%1\u202f».", nullptr},
        {"fr", "Groupes\u00a0: %1 (voir https://www.dravolenracing.example/)", nullptr},
        {"fr", "Le fichier est vide\u202f!", nullptr},
        {"es", "Actualizar de todos modos?", "ends a question not opened"},
        {"es", "%1 parece dañado: %2. Actualizar de todos modos?", "ends a question not opened"},
        {"es", "Error de conexión USB!", "ends an exclamation not opened"},
        {"es", "No se puede leer el archivo « %1 ».", "has a space inside"},
        {"es", "Firmware del regulador", "calls the ESC otherwise"},
        {"es", "%1 parece dañado: %2. ¿Actualizar de todos modos?", nullptr},
        {"es", "el puerto no existe (¿se desconectó el USB Link?)", nullptr},
        {"es", "Error de actualización: TX=0xd6, ¡el dispositivo no responde (tiempo agotado)!", nullptr},
        {"it", "Impossibile leggere il file “%1”.", "has a straight double quote or"},
        {"it", "E' in corso un aggiornamento.", "has a straight apostrophe"},
        {"it", "Firmware del variatore", "calls the ESC otherwise"},
        {"it", "Errore di upgrade", "calls the update"},
        {"it", "Impossibile leggere il file «%1».", nullptr},
    };
    for (const Case& c : cases) {
        const QStringList faults = StyleFaults(QString::fromLatin1(c.language), QString::fromUtf8(c.text));
        // A null fault marks a clean text: even one fault found means that some rule reaches too
        // far.
        if (c.fault == nullptr) {
            EXPECT_TRUE(faults.isEmpty()) << c.text << ": " << faults.join(QStringLiteral("; ")).toStdString();
        } else {
            // Exactly one fault is required, and the test stops otherwise, because front() below
            // needs a list that isn't empty. The cases after a failing one are then not run.
            ASSERT_EQ(faults.size(), 1) << c.text << ": " << faults.join(QStringLiteral("; ")).toStdString();
            // Comparing only the beginning lets a case name its rule briefly, and leaves the
            // explanation in brackets free to change.
            EXPECT_TRUE(faults.front().startsWith(QString::fromUtf8(c.fault)))
                << c.text << ": " << faults.front().toStdString();
        }
    }
}

}  // namespace
