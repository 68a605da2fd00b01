#include "platform/ExecutablePath.h"

#include <filesystem>

std::string ApplicationName()
{
    return std::filesystem::path(ExecutablePath()).stem().string();
}
