#pragma once
// Windows speaks UTF-16; the core keeps text as UTF-8. Conversions for the Win32 sources
// (implemented in WideTextWin32.cpp, built only for Windows).
//
// Every path the core hands to a Win32 call goes through WidePath: the UTF-8 text becomes
// the system's own wide name, never a narrow string in the ANSI code page, which cannot
// hold most names ("C:\users\张伟" has no ANSI form on a Western system).
#include <string>

std::string Utf8FromWide(const std::wstring& text);
std::string Utf8FromWide(const wchar_t* text, std::size_t length);
std::wstring WideFromUtf8(const std::string& text);

// A UTF-8 path as the wide name Win32's ...W calls take ("/" and "\" both separate folders
// there, so the separators are kept as they are).
std::wstring WidePath(const std::string& utf8Path);

// The system's text for an error code (a GetLastError value), in English words where the
// system has them, without the final full stop: "The system cannot find the file specified".
std::string SystemErrorText(unsigned long error);
