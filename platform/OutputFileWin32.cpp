// Writing a file on Windows: CreateFileW, kept only when it is a disk file. Handles are not
// inherited by programs we start (no bInheritHandle).
#include "platform/OutputFile.h"

#include <windows.h>

#include "platform/WideText.h"

namespace {

HANDLE HandleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// A name Windows takes for a device in every folder ("COM5", "nul.txt", "C:\x\aux"), or
// a device path ("\\.\COM5"): opening one would open the device.
bool IsDeviceName(const std::string& path)
{
    if (path.rfind("\\\\.\\", 0) == 0 || path.rfind("//./", 0) == 0) return true;
    const std::size_t slash = path.find_last_of("\\/:");
    std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    base = base.substr(0, base.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
        return true;
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

}  // namespace

OutputFile::~OutputFile()
{
    Close();
}

bool OutputFile::Create(const std::string& path, std::string& reason)
{
    Close();
    if (path.empty()) {
        reason = SystemErrorText(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // Looked at before it is opened: a device name ("COM5", "\\.\COM5") is never opened.
    if (IsDeviceName(path)) {
        reason = "not a regular file";
        return false;
    }
    const std::wstring wide = WidePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = "Is a directory";
        return false;
    }
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = SystemErrorText(GetLastError());
        return false;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        reason = "not a regular file";
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return true;
}

bool OutputFile::Write(const char* bytes, std::size_t count, std::string& reason)
{
    if (!IsOpen()) {
        reason = SystemErrorText(ERROR_INVALID_HANDLE);
        return false;
    }
    while (count > 0) {
        DWORD written = 0;
        const DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        if (!WriteFile(HandleOf(handle_), bytes, chunk, &written, nullptr)) {
            reason = SystemErrorText(GetLastError());
            return false;
        }
        if (written == 0) {
            reason = SystemErrorText(ERROR_DISK_FULL);
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

void OutputFile::Close()
{
    if (!IsOpen()) return;
    CloseHandle(HandleOf(handle_));
    handle_ = kNone;
}
