#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileReadResult Refused(FileReadStatus status, std::string reason)
{
    FileReadResult result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t cap, FileReadMode mode)
{
    if (path.empty()) return Refused(FileReadStatus::OpenFailed, std::strerror(ENOENT));
    // O_NONBLOCK: a FIFO without a writer must not block the open; O_NOCTTY: a terminal
    // must never become ours. Neither matters for the regular file that is read after.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) return Refused(FileReadStatus::OpenFailed, std::strerror(errno));

    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return Refused(FileReadStatus::ReadFailed, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) {
        return Refused(FileReadStatus::NotRegular, S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    }
    if (mode == FileReadMode::Whole && static_cast<std::uint64_t>(info.st_size) > cap) {
        return Refused(FileReadStatus::TooLarge, "larger than " + std::to_string(cap) + " bytes");
    }

    FileReadResult result;
    // One byte more than the cap tells a file that grew past it since fstat.
    const std::size_t want = cap + 1;
    const std::size_t expected = static_cast<std::size_t>(info.st_size) < want ? static_cast<std::size_t>(info.st_size) : want;
    result.bytes.resize(expected > 0 ? expected : 4096 < want ? 4096 : want);
    std::size_t got = 0;
    for (;;) {
        if (got == result.bytes.size()) {
            if (got >= want) break;
            result.bytes.resize(std::min(want, result.bytes.size() * 2));
        }
        const ssize_t n = ::read(file.get(), result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Refused(FileReadStatus::ReadFailed, std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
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
