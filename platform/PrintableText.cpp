/*
 * Walks the text one UTF-8 sequence at a time, copying printable sequences whole and writing
 * control characters and invalid bytes as hexadecimal escapes. Utf8SequenceLength sets the size of
 * each step; when it returns 0, PrintableText escapes a single byte and tries again at the next
 * one, so a bad byte does not swallow valid text behind it.
 */
#include "platform/PrintableText.h"

#include <cstddef>
#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence that starts at `at`, or 0 when none does
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;  // the second byte's range
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so none of
    // them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 A0 begins at U+0800, the first code point that needs three bytes; ED 9F ends at
        // U+D7FF, just below the surrogates.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this check also keeps the reads below
    // inside the text.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

void AppendEscaped(std::string& out, std::uint8_t byte)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

}  // namespace

std::string PrintableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // U+0080-U+009F is C2 80 - C2 9F.
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) <= 0x9F;
        if (length == 0 || c1 || lead < 0x20 || lead == 0x7F) {
            for (std::size_t j = 0; j < (c1 ? 2 : 1); ++j) AppendEscaped(out, static_cast<std::uint8_t>(text[i + j]));
            i += c1 ? 2 : 1;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}
