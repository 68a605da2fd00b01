#pragma once
// Texts of the core that the window shows in the user's language.
//
// The core and the command line speak English: VELDO_TEXT(context, text) is the English
// text itself, and TranslatedText gives it as it stands until a translator is set. The
// window sets one at its start (app/WindowLanguage); its translation tool (lupdate, told
// that VELDO_TEXT spells QT_TRANSLATE_NOOP) collects each marked text under its context.
// The command line never sets one: its texts stay English for scripts and bug reports.
#include <functional>
#include <initializer_list>
#include <string>

#define VELDO_TEXT(context, text) text

// Returns the text to show for the English `text` of `context`.
using TextTranslator = std::function<std::string(const char* context, const char* text)>;

// Sets the process's translator (empty: English). Set before any thread of the core runs;
// read without a lock afterwards.
void SetTextTranslator(TextTranslator translate);

// `text` of `context` in the process's language.
std::string TranslatedText(const char* context, const char* text);

// `pattern` with %1, %2, ... replaced by `values` in their order (a translation may move them).
std::string FillText(const std::string& pattern, std::initializer_list<std::string> values);
