// Names made safe for one line of a message or a trace (platform/PrintableText.h).
#include <gtest/gtest.h>

#include <string>

#include "platform/PrintableText.h"

TEST(PrintableText, EscapesControlsAndKeepsUtf8)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"", ""},
        {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[2Jclear", "\\x1B[2Jclear"},
        {"del\x7f", "del\\x7F"},
        {"C:\\Users\\x.mmc", "C:\\Users\\x.mmc"},  // backslashes stay: a Windows path reads as it is
        // UTF-8: two, three and four bytes, the last code point of each length, U+00A0.
        {"\xc3\x9c"
         "ber \xe5\x90\x8d \xf0\x9f\x94\x8c \xdf\xbf \xef\xbf\xbf \xf4\x8f\xbf\xbf \xc2\xa0",
         "\xc3\x9c"
         "ber \xe5\x90\x8d \xf0\x9f\x94\x8c \xdf\xbf \xef\xbf\xbf \xf4\x8f\xbf\xbf \xc2\xa0"},
        // C1 controls (U+0080, U+0085 NEL, U+009B CSI, U+009F): both bytes shown.
        {"\xc2\x80|\xc2\x85|\xc2\x9b"
         "1m|\xc2\x9f",
         "\\xC2\\x80|\\xC2\\x85|\\xC2\\x9B1m|\\xC2\\x9F"},
        // Not UTF-8: a lone continuation byte, a bare 8-bit CSI, a lead byte cut short at the
        // end and before ASCII, an overlong '/', a surrogate, past U+10FFFF, 0xFF.
        {"\x80|\x9b|\xe5\x90", "\\x80|\\x9B|\\xE5\\x90"},
        {"\xc3"
         "A",
         "\\xC3A"},
        {"\xc0\xaf|\xe0\x80\xaf", "\\xC0\\xAF|\\xE0\\x80\\xAF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xf4\x90\x80\x80|\xff", "\\xF4\\x90\\x80\\x80|\\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrintableText(c.text), c.shown);
    }
}
