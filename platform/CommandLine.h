#pragma once
// The program's arguments as the core's text (UTF-8 on Windows, the bytes as given on
// POSIX). On Windows main's argv holds the arguments in the ANSI code page, where a name
// outside it ("Zündung_Ä.mmc" on some systems, "固件_V1.mmc" on most) has already become
// question marks: the arguments are taken from the wide command line instead
// (GetCommandLineW), and converted once, here.
#include <string>
#include <vector>

// argv[0] .. argv[argc - 1]; on Windows the same arguments read from the wide command line
// (argv itself only when that cannot be read).
std::vector<std::string> CommandLineArguments(int argc, char** argv);
