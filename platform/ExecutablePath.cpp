/*
 * Derives the name from the executable's path; an empty path gives an empty name.
 */
#include "platform/ExecutablePath.h"

#include <filesystem>

#include "platform/NativePath.h"

std::string ApplicationName()
{
    return Utf8FromPath(PathFromUtf8(ExecutablePath()).stem());
}
