#include "platform/ExecutablePath.h"

#include <filesystem>
#include <system_error>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#include <cstdint>
#include <vector>
#elif defined(_WIN32)
#include <windows.h>
#endif

std::string ExecutablePath()
{
#if defined(__APPLE__)
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> buffer(size + 1, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) return {};
    std::error_code error;
    const auto path = std::filesystem::canonical(buffer.data(), error);
    return error ? std::string(buffer.data()) : path.string();
#elif defined(_WIN32)
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
    if (length == 0 || length >= 32768) return {};
    const auto utf8 = std::filesystem::path(std::wstring(buffer, length)).u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
#endif
}

std::string ApplicationName()
{
    return std::filesystem::path(ExecutablePath()).stem().string();
}
