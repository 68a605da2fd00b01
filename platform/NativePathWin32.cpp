#include "platform/NativePath.h"

#include <algorithm>

#include "platform/WideText.h"

// Built from the wide name and read back from it: the ANSI code page is never involved.
std::filesystem::path PathFromUtf8(const std::string& path)
{
    return std::filesystem::path(WidePath(path));
}

std::string Utf8FromPath(const std::filesystem::path& path)
{
    return Utf8FromWide(path.native());
}

std::string NativeSeparators(const std::string& path)
{
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}
