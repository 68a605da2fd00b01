#pragma once
// Windows speaks UTF-16; the core keeps text as UTF-8. Conversions for the Win32 sources
// (implemented in WideTextWin32.cpp, built only for Windows).
#include <string>

std::string Utf8FromWide(const std::wstring& text);
std::string Utf8FromWide(const wchar_t* text, std::size_t length);
std::wstring WideFromUtf8(const std::string& text);
