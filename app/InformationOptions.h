#pragma once
// Dravolen_Setup's --help and --version. They are answered before Qt starts: a
// QApplication needs a display (without one Qt aborts the program) and this one would open
// the window, when all that was asked for is a text. Like the command line, the texts are
// English.
#include <optional>
#include <string>
#include <vector>

namespace InformationOptions {

// The text to print on standard output when `arguments` (the program's, after its name)
// ask for the help ("-h", "--help") or the version ("-V", "--version"; "Dravolen_Setup
// VERSION"), the first of them that does; nothing otherwise. The word after "--lang" or
// "--port" is its value, never one of these.
std::optional<std::string> Answer(const std::vector<std::string>& arguments, const std::string& version);

}  // namespace InformationOptions
