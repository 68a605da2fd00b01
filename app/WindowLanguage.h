#pragma once
// The window's language: English (the texts in the code, the source of every translation)
// or one of its translations (Translated()), compiled into the program (res/translations,
// with Qt's own translations of its dialogs and buttons). Chosen by hand with --lang CODE or
// VELDO_LANG, otherwise the first of the system's display languages that the window speaks,
// otherwise English. The command line's texts never change with it.
#include <QString>
#include <QStringList>

namespace WindowLanguage {

// The codes of the languages the window is translated into: "de", "zh_CN" (Simplified
// Chinese), "zh_TW" (Traditional Chinese), "ja", "fr", "es", "it".
QStringList Translated();

// The code of the language the window speaks for `wanted` ("de_AT", "zh-Hans-CN", "zh_HK",
// "en_GB", "C", ...): "en" or one of Translated(); empty when it speaks none of them.
QString Match(const QString& wanted);

// The language to show: `byHand` when the window speaks it, else the first of
// `systemLanguages` (the system's display languages in order of preference) that it speaks,
// else "en".
QString Choose(const QString& byHand, const QStringList& systemLanguages);

// The language asked for by hand: "--lang CODE" or "--lang=CODE" among `arguments`,
// else the environment's VELDO_LANG; empty when neither is given.
QString ByHand(const QStringList& arguments);

// Makes `language` the application's: takes out the translations installed by an earlier
// call, then installs the window's translation and Qt's own for `language` ("en" installs
// none), and has the core's texts looked up the same way (platform/TranslatableText.h).
// Windows made before keep their texts. False when a translation is missing.
bool Install(const QString& language);

// The language the last Install made the application's ("en" before any).
QString Installed();

// The language chosen for this process (from the arguments, VELDO_LANG and the system),
// installed; a language asked for by hand that the window does not speak is said on
// stderr. Returns its code.
QString InstallForProcess(const QStringList& arguments);

}  // namespace WindowLanguage
