#pragma once
// Paths between the core's text and the system's names. The core keeps every path as a
// std::string: on POSIX the name's own bytes, on Windows UTF-8. A std::filesystem::path
// made from a narrow string (or read back with .string()) goes through the ANSI code page
// on Windows, which loses every character outside it ("C:\users\Jürgen" on a Japanese
// system, "固件_V1.mmc" on a Western one): code that reaches std::filesystem converts with
// these two instead, which give the system's wide names on Windows and the bytes as they
// are on POSIX.
#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& path);
std::string Utf8FromPath(const std::filesystem::path& path);

// A path as a message shows it: with the system's own separators. Windows takes "/" and
// "\" alike, and the program joins its folders with "/", but a user reads
// "C:\users\Jürgen\AppData" as Windows writes it. Unchanged on POSIX.
std::string NativeSeparators(const std::string& path);
