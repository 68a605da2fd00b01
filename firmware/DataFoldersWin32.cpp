#include "firmware/DataFolders.h"

#include <windows.h>

#include "platform/WideText.h"

std::string UserFirmwareFolder()
{
    // Read from the process's own wide environment block, not from the C runtime's copy,
    // which may have passed through the ANSI code page ("C:\users\张伟" would become
    // "C:\users\??" on a Western system).
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) return {};
    std::wstring appData(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", appData.data(), size);
    if (length == 0 || length >= size) return {};
    appData.resize(length);
    return UserFirmwareFolderForAppData(Utf8FromWide(appData).c_str());
}
