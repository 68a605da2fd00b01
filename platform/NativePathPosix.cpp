#include "platform/NativePath.h"

// A POSIX path is bytes on both sides.
std::filesystem::path PathFromUtf8(const std::string& path)
{
    return std::filesystem::path(path);
}

std::string Utf8FromPath(const std::filesystem::path& path)
{
    return path.string();
}

std::string NativeSeparators(const std::string& path)
{
    return path;
}
