/*
 * Adapts QCoreApplication::translate to the core's std::string texts, directly and as a callable.
 */
#include "app/CoreTexts.h"

#include <QCoreApplication>

QString CoreText(const char* context, const std::string& english)
{
    return QCoreApplication::translate(context, english.c_str());
}

TextTranslator CoreTextTranslator()
{
    // The lookup runs at each call, so the translations installed at that moment count.
    return [](const char* context, const char* text) { return CoreText(context, text).toStdString(); };
}
