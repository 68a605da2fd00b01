#include "platform/ExecutablePath.h"

#include <algorithm>

#include <windows.h>

#include "platform/WideText.h"

std::string ExecutablePath()
{
    // Long paths reach 32767 characters; a result that fills the buffer was cut short.
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return {};
    std::string path = Utf8FromWide(buffer.data(), length);
    // Windows takes "/" as well as "\": the folders above this one join names with "/".
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
