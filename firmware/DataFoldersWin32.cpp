#include "firmware/DataFolders.h"

#include <cstdlib>

#include "platform/WideText.h"

std::string UserFirmwareFolder()
{
    // The wide environment, so that a user name outside the ANSI code page survives.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr) return {};
    return UserFirmwareFolderForAppData(Utf8FromWide(appData).c_str());
}
