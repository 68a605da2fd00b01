/*
 * Passes text through one process-wide translator and fills numbered placeholders in a pattern.
 * SetTextTranslator replaces the function that TranslatedText calls; while none is set, the text
 * comes back unchanged.
 */
#include "platform/TranslatableText.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {
TextTranslator& ProcessTranslator()
{
    // Built on first use, so even another file's static initialiser finds it constructed.
    static TextTranslator translator;
    return translator;
}
}  // namespace

void SetTextTranslator(TextTranslator translate)
{
    ProcessTranslator() = std::move(translate);
}

std::string TranslatedText(const char* context, const char* text)
{
    const TextTranslator& translate = ProcessTranslator();
    return translate ? translate(context, text) : std::string(text);
}

std::string FillText(const std::string& pattern, std::initializer_list<std::string> values)
{
    const std::vector<std::string> list(values);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // %N with N from 1 to 9 (no text here has more): a value in its place.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // With two values, %3 gives index 2 and stays in the output as written.
            if (index < list.size()) {
                out += list[index];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}
