#pragma once
// Text on standard output and standard error. The program writes UTF-8 to std::cout and
// std::cerr. On Windows a stream that is a console is given that text as characters
// (WriteConsoleW), so the console shows every name whatever its code page; a stream
// redirected to a file or a pipe gets the UTF-8 bytes as they are. On POSIX nothing
// changes: the bytes go out as written.
#include <cstddef>

// Sets std::cout and std::cerr up as above. Called once at the start of main, before
// anything is written; text written with C's stdio (printf) is not covered.
void WriteStandardStreamsAsText();

// How many of the `count` bytes can be handed on as whole characters: all of them, less a
// UTF-8 sequence that the end cuts short (its first bytes wait for the rest). A byte that
// cannot begin or continue a UTF-8 sequence counts as a character of its own, so no byte
// is held back for ever.
std::size_t WholeUtf8Length(const char* bytes, std::size_t count);
