#include "platform/SystemDescription.h"

#include <cstdlib>
#include <cwchar>

#include <windows.h>

#include "platform/WideText.h"

std::string SystemDescription()
{
    // GetVersionEx reports what the manifest allows; ntdll's RtlGetVersion the system's own.
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto rtlGetVersion =
        ntdll ? reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    if (!rtlGetVersion || rtlGetVersion(&version) != 0) return "Windows";
    return "Windows " + std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion) +
           " build " + std::to_string(version.dwBuildNumber);
}

std::string HomeFolder()
{
    const wchar_t* home = _wgetenv(L"USERPROFILE");
    return home ? Utf8FromWide(home, std::wcslen(home)) : std::string();
}
