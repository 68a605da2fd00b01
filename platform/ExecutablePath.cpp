#include "platform/ExecutablePath.h"

#include <filesystem>
#include <system_error>

std::string ExecutablePath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string ApplicationName()
{
    return std::filesystem::path(ExecutablePath()).stem().string();
}
