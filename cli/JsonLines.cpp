/*
 * Serialises JSON objects to standard output and formats bytes as hexadecimal text.
 */
#include "cli/JsonLines.h"

#include <iostream>

namespace cli {

void WriteJsonLine(const Json& object)
{
    // Indent -1 keeps the object on one line; line breaks inside strings come out escaped.
    std::cout << object.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

std::string HexBytes(const std::uint8_t* bytes, std::size_t count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace cli
