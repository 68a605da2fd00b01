// Reading a regular file on Windows: CreateFileW with sharing for other readers, refused
// unless the handle is a disk file that is not a folder. Handles are not inherited by
// programs we start (no bInheritHandle), which is what close-on-exec gives on POSIX.
#include "platform/RegularFile.h"
#include "platform/RegularFileRead.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <windows.h>

#include "platform/WideText.h"

namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t cap, FileReadMode mode)
{
    if (path.empty()) return RefusedRead(FileReadStatus::OpenFailed, SystemErrorText(ERROR_FILE_NOT_FOUND));
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too, so that it is refused as one.
    const Handle file(CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return RefusedRead(FileReadStatus::OpenFailed, SystemErrorText(GetLastError()));

    if (GetFileType(file.get()) != FILE_TYPE_DISK) return RefusedRead(FileReadStatus::NotRegular, "not a regular file");
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info))
        return RefusedRead(FileReadStatus::ReadFailed, SystemErrorText(GetLastError()));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return RefusedRead(FileReadStatus::NotRegular, "Is a directory");
    const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return ReadOpenedFile(
        size, cap, mode, [&file](char* buffer, std::size_t room, std::string& reason) -> std::ptrdiff_t {
            DWORD n = 0;
            if (!ReadFile(file.get(), buffer, room > 0x40000000 ? 0x40000000 : static_cast<DWORD>(room), &n, nullptr)) {
                reason = SystemErrorText(GetLastError());
                return -1;
            }
            return static_cast<std::ptrdiff_t>(n);
        });
}
