#include "app/WindowLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <vector>

#include "app/CoreTexts.h"
#include "platform/PrintableText.h"
#include "ui/controls/Bitmaps.h"

namespace WindowLanguage {

QStringList Translated()
{
    return {QStringLiteral("de"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("ja"),
            QStringLiteral("fr"), QStringLiteral("es"),    QStringLiteral("it")};
}

QString Match(const QString& wanted)
{
    // "zh-Hans-CN" and "zh_CN.UTF-8" alike: parts split at '-' or '_', the encoding dropped.
    QString code = wanted.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList parts = code.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    const QString language = parts.front().toLower();
    if (language == QLatin1String("en") || language == QLatin1String("c") || language == QLatin1String("posix"))
        return QStringLiteral("en");
    if (language == QLatin1String("zh")) {
        // The script where one is named ("zh-Hans-HK" is Simplified); otherwise Taiwan, Hong
        // Kong and Macao write Traditional Chinese, mainland China, Singapore and the rest
        // Simplified.
        QStringList rest;
        for (const QString& part : parts.mid(1)) rest << part.toLower();
        if (rest.contains(QLatin1String("hans"))) return QStringLiteral("zh_CN");
        for (const char* traditional : {"hant", "tw", "hk", "mo"})
            if (rest.contains(QLatin1String(traditional))) return QStringLiteral("zh_TW");
        return QStringLiteral("zh_CN");
    }
    // The other translations are one for each language, whatever its country.
    if (Translated().contains(language)) return language;
    return {};
}

QString Choose(const QString& byHand, const QStringList& systemLanguages)
{
    if (const QString chosen = Match(byHand); !chosen.isEmpty()) return chosen;
    for (const QString& wanted : systemLanguages) {
        if (const QString chosen = Match(wanted); !chosen.isEmpty()) return chosen;
    }
    return QStringLiteral("en");
}

QString ByHand(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--lang") && i + 1 < arguments.size()) return arguments.at(i + 1);
        if (argument.startsWith(QLatin1String("--lang="))) return argument.mid(7);
    }
    return qEnvironmentVariable("VELDO_LANG");
}

namespace {
QString& InstalledLanguage()
{
    static QString language = QStringLiteral("en");
    return language;
}
}  // namespace

QString Installed()
{
    return InstalledLanguage();
}

bool Install(const QString& language)
{
    InstalledLanguage() = language;
    // The pictures with words in the same language, where it has them.
    SetBitmapLanguage(language);
    // The translators of the language shown before, taken out first.
    static std::vector<QTranslator*> installed;
    for (QTranslator* translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed.clear();
    // The core's texts (the connection check, the questions about a file) follow Qt's.
    SetTextTranslator(CoreTextTranslator());
    if (language == QLatin1String("en")) return true;
    bool complete = true;
    // Qt's own first, ours last: the translator installed last is asked first.
    for (const QString& name : {QStringLiteral("qtbase_"), QStringLiteral("veldo_")}) {
        auto* translator = new QTranslator;
        if (translator->load(QStringLiteral(":/i18n/") + name + language + QStringLiteral(".qm"))) {
            QCoreApplication::installTranslator(translator);
            installed.push_back(translator);
        } else {
            complete = false;
            delete translator;
        }
    }
    return complete;
}

QString InstallForProcess(const QStringList& arguments)
{
    const QString byHand = ByHand(arguments);
    if (!byHand.isEmpty() && Match(byHand).isEmpty()) {
        std::fprintf(stderr, "Dravolen_Setup: no translation for \"%s\": the window speaks en, %s\n",
                     PrintableText(byHand.toStdString()).c_str(),
                     Translated().join(QStringLiteral(", ")).toLatin1().constData());
    }
    const QString language = Choose(byHand, QLocale::system().uiLanguages());
    if (!Install(language))
        std::fprintf(stderr, "Dravolen_Setup: the translation for %s is missing from the program\n",
                     language.toLocal8Bit().constData());
    return language;
}

}  // namespace WindowLanguage
