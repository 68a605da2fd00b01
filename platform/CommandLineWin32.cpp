/*
 * Splits the process's wide command line and converts each argument to UTF-8, because the narrow
 * argv has already passed through the ANSI code page.
 */
#include "platform/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/WideText.h"

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i], wcslen(wide[i])));
    // The array and its strings are one block, so a single LocalFree releases both.
    LocalFree(wide);
    return arguments;
}
