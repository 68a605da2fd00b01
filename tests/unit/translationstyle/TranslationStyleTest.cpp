// The style of each translation in res/translations, as a native reader of the language
// expects it: German addresses the reader as "Sie", quotes „…“, starts a sentence after a
// colon in capitals and keeps its terms; Chinese writes full-width punctuation, "……" for
// an ellipsis and its terms 电调, 编程卡, 固件, 升级. Every translation keeps its source's
// placeholders. The translated information files keep the same rules. (Whether each text is
// translated at all: test_unit_translations.)
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "support/SourceFolder.h"

namespace {

// One translated text of a .ts file, named as lupdate names it.
struct Entry {
    QString file, context, source, comment, translation;

    std::string Name() const
    {
        QString name = QStringLiteral("%1: %2 \"%3\"").arg(file, context, source);
        if (!comment.isEmpty()) name += QStringLiteral(" (%1)").arg(comment);
        return name.toStdString();
    }
};

std::vector<Entry> ReadEntries(const QString& file)
{
    QFile ts(QString::fromStdString(SourcePath("res/translations/" + file.toStdString())));
    EXPECT_TRUE(ts.open(QIODevice::ReadOnly)) << ts.fileName().toStdString();
    std::vector<Entry> entries;
    QXmlStreamReader xml(&ts);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = Entry{file, context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            entry.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool vanished = xml.attributes().value(QLatin1String("type")) == QLatin1String("vanished");
            entry.translation = xml.readElementText();
            if (!vanished) entries.push_back(entry);
        }
    }
    EXPECT_FALSE(xml.hasError()) << file.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

// A fault of style: where `pattern` matches a translation into `language`, the text has it.
struct StyleRule {
    const char* language;
    const char* fault;
    const char* pattern;
};

const StyleRule kRules[] = {
    {"de", "addresses the reader as \"du\" (the window says \"Sie\")",
     "(?i)\\b(du|dich|dir|dein|deine|deinem|deinen|deiner|deines)\\b"},
    {"de", "has a straight double quote (German quotes are „…“)", "\""},
    {"de", "has quotes other than „…“", "”|«|»|^[^„]*“|„[^“]*(„|$)|“[^„]*“"},
    {"de", "starts the sentence after a colon in lower case", ": (der|die|das|es|ein|eine|einen|kein|keine|sie|er) "},
    {"de", "calls the update an \"Aktualisierung\" (the window says \"Update\")", "(?i)aktualisier"},
    {"de", "writes \"Udev\" (the tool is \"udev\")", "\\bUdev"},
    {"zh_CN", "has half-width punctuation after Chinese text (，。：；！？)", "[\\p{Han}，。：；！？）”][,.:;!?]"},
    {"zh_CN", "has half-width punctuation before Chinese text (，。：；！？)", "[,:;!?]\\s*\\p{Han}"},
    {"zh_CN", "has half-width brackets at Chinese text (（）; only an access letter's (&X) stays half-width)",
     "\\p{Han}\\((?!&[A-Za-z0-9]\\))|\\(\\p{Han}|\\p{Han}\\)|\\)\\p{Han}"},
    {"zh_CN", "has a single … or ... (the Chinese ellipsis is ……)", "(?<!…)…(?!…)|\\.\\.\\."},
    {"zh_CN", "says 更新 (the window's word for an update is 升级)", "更新"},
    {"zh_CN", "says 韧体 (the window's word for firmware is 固件)", "韧体|韌體"},
    {"zh_CN", "says ESC or 调速器 (the window's word for the ESC is 电调)", "\\bESC\\b|调速器"},
    {"zh_CN", "says 程序卡 or 设定卡 (the window's word for the program card is 编程卡)", "程序卡|设定卡|设置卡"},
    {"zh_CN", "writes \"Udev\" (the tool is \"udev\")", "\\bUdev"},
};

// The faults `text`, a translation into `language`, has.
QStringList StyleFaults(const QString& language, const QString& text)
{
    QStringList faults;
    for (const StyleRule& rule : kRules) {
        if (language != QLatin1String(rule.language)) continue;
        const QRegularExpression pattern(QString::fromUtf8(rule.pattern), QRegularExpression::UseUnicodePropertiesOption);
        EXPECT_TRUE(pattern.isValid()) << rule.pattern << ": " << pattern.errorString().toStdString();
        if (pattern.match(text).hasMatch()) faults << QString::fromUtf8(rule.fault);
    }
    return faults;
}

QSet<QString> Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) found.insert(it.next().captured());
    return found;
}

struct TranslationFile {
    const char* language;
    const char* file;
};
const TranslationFile kFiles[] = {{"de", "veldo_de.ts"}, {"zh_CN", "veldo_zh_CN.ts"}};

TEST(TranslationStyle, EveryTranslationReadsAsItsLanguageWritesIt)
{
    for (const TranslationFile& f : kFiles) {
        const std::vector<Entry> entries = ReadEntries(QString::fromLatin1(f.file));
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
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << name << " is not UTF-8";
        const QStringList lines = text.split(QLatin1Char('\n'));
        EXPECT_GE(lines.size(), 20) << name;  // the whole file was read
        for (int i = 0; i < lines.size(); ++i)
            for (const QString& fault : StyleFaults(QString::fromLatin1(f.language), lines[i]))
                ADD_FAILURE() << name << ":" << i + 1 << " " << fault.toStdString() << ": " << lines[i].toStdString();
    }
}

TEST(TranslationStyle, EveryTranslationKeepsItsPlaceholders)
{
    for (const TranslationFile& f : kFiles)
        for (const Entry& e : ReadEntries(QString::fromLatin1(f.file)))
            EXPECT_EQ(Placeholders(e.translation), Placeholders(e.source))
                << e.Name() << " has other placeholders than its source: " << e.translation.toStdString();
}

// The rules find the faults they are for, and leave the window's way of writing alone.
TEST(TranslationStyle, RulesFindTheirFaults)
{
    struct Case {
        const char* language;
        const char* text;
        const char* fault;  // the start of the one fault found; none for a clean text
    };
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
    };
    for (const Case& c : cases) {
        const QStringList faults = StyleFaults(QString::fromLatin1(c.language), QString::fromUtf8(c.text));
        if (c.fault == nullptr) {
            EXPECT_TRUE(faults.isEmpty()) << c.text << ": " << faults.join(QStringLiteral("; ")).toStdString();
        } else {
            ASSERT_EQ(faults.size(), 1) << c.text << ": " << faults.join(QStringLiteral("; ")).toStdString();
            EXPECT_TRUE(faults.front().startsWith(QString::fromUtf8(c.fault))) << c.text << ": " << faults.front().toStdString();
        }
    }
}

}  // namespace
