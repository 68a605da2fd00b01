#pragma once
// The running executable's full path, and its file name without extension
// (the application's name, used as a message box title).
#include <string>

std::string ExecutablePath();
std::string ApplicationName();
