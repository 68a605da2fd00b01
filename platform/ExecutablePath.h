#pragma once
// The running executable's full path, and its file name without extension
// (the application's name, used as a message box title).
// On Windows the path is "C:/folder/veldo-link.exe": "/" separates its folders, as
// everywhere else, so that code joining names with "/" works unchanged.
#include <string>

std::string ExecutablePath();
std::string ApplicationName();
