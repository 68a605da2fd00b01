#pragma once
// Text from outside the program (file and port names, an environment variable's entries,
// another program's name) shown on a terminal or written into a line-based file: a name
// may hold any byte but '/' and NUL, and a newline, a carriage return or an escape
// sequence in it would forge lines of a message or a trace, or drive the terminal.
#include <string>
#include <string_view>

// `text` with each control character written as "\xNN" (upper-case hexadecimal): the C0
// controls 0x00-0x1F (newline, carriage return, tab, escape, ...), DEL 0x7F, the C1
// controls U+0080-U+009F (each of their two UTF-8 bytes), and every byte that is not part of
// valid UTF-8. All other valid UTF-8 is kept as it is, backslashes included (a Windows path
// stays readable), so "\x0A" may also be those four characters of the name itself.
std::string PrintableText(std::string_view text);
