#pragma once
// The running system in one line, for a report a user attaches to a bug report
// ("Linux 6.1.0-18-amd64 x86_64", "Windows 10.0 build 19045"), and the user's home folder,
// which such a report names as "~".
#include <string>

std::string SystemDescription();
// The user's home folder ($HOME; on Windows %USERPROFILE%); empty when it is not known.
std::string HomeFolder();
