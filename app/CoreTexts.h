#pragma once
// The core's texts (platform/TranslatableText.h) in the window's language: looked up by the
// English text under its context; a text without a translation shows as it stands.
#include <QString>
#include <string>

#include "platform/TranslatableText.h"

QString CoreText(const char* context, const std::string& english);

// The process's translator for the core's texts built there (the connection check's report,
// the questions about a file, why the link cannot be opened): Qt's installed translations.
TextTranslator CoreTextTranslator();
