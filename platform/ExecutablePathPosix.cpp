/*
 * Asks the system where the running program is: dyld on macOS, the /proc/self/exe link elsewhere.
 */
#include "platform/ExecutablePath.h"

#include <filesystem>
#include <system_error>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#include <cstdint>
#include <vector>
#endif

std::string ExecutablePath()
{
#if defined(__APPLE__)
    std::uint32_t size = 0;
    // With no buffer this call only sets size to the length needed, which the allocation below
    // relies on.
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> buffer(size + 1, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) return {};
    std::error_code error;
    const auto path = std::filesystem::canonical(buffer.data(), error);
    // When links cannot be resolved, the path as dyld gave it still serves.
    return error ? std::string(buffer.data()) : path.string();
#else
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
#endif
}
