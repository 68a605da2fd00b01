// Reading a regular file on Windows: CreateFileW with sharing for other readers, refused
// unless the handle is a disk file that is not a folder. Handles are not inherited by
// programs we start (no bInheritHandle), which is what close-on-exec gives on POSIX.
#include "platform/RegularFile.h"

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

FileReadResult Refused(FileReadStatus status, std::string reason)
{
    FileReadResult result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

// The system's text for an error code, in English words where the system has them.
std::string SystemText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? Utf8FromWide(text, length) : "error " + std::to_string(error);
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t cap, FileReadMode mode)
{
    if (path.empty()) return Refused(FileReadStatus::OpenFailed, SystemText(ERROR_FILE_NOT_FOUND));
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too, so that it is refused as one.
    const Handle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return Refused(FileReadStatus::OpenFailed, SystemText(GetLastError()));

    if (GetFileType(file.get()) != FILE_TYPE_DISK) return Refused(FileReadStatus::NotRegular, "not a regular file");
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info)) return Refused(FileReadStatus::ReadFailed, SystemText(GetLastError()));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Refused(FileReadStatus::NotRegular, "Is a directory");
    const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (mode == FileReadMode::Whole && size > cap) {
        return Refused(FileReadStatus::TooLarge, "larger than " + std::to_string(cap) + " bytes");
    }

    FileReadResult result;
    // One byte more than the cap tells a file that grew past it since it was measured.
    const std::size_t want = cap + 1;
    const std::size_t expected = size < want ? static_cast<std::size_t>(size) : want;
    result.bytes.resize(expected > 0 ? expected : 4096 < want ? 4096 : want);
    std::size_t got = 0;
    for (;;) {
        if (got == result.bytes.size()) {
            if (got >= want) break;
            result.bytes.resize(std::min(want, result.bytes.size() * 2));
        }
        const std::size_t room = result.bytes.size() - got;
        DWORD n = 0;
        if (!ReadFile(file.get(), result.bytes.data() + got, room > 0x40000000 ? 0x40000000 : static_cast<DWORD>(room), &n,
                      nullptr)) {
            return Refused(FileReadStatus::ReadFailed, SystemText(GetLastError()));
        }
        if (n == 0) break;
        got += n;
    }
    result.bytes.resize(got);
    if (got > cap) {
        if (mode == FileReadMode::Whole) return Refused(FileReadStatus::TooLarge, "larger than " + std::to_string(cap) + " bytes");
        result.bytes.resize(cap);
        result.truncated = true;
    }
    result.status = FileReadStatus::Ok;
    return result;
}
