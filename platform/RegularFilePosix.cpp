#include "platform/RegularFile.h"
#include "platform/RegularFileRead.h"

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

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t cap, FileReadMode mode)
{
    if (path.empty()) return RefusedRead(FileReadStatus::OpenFailed, std::strerror(ENOENT));
    // O_NONBLOCK: a FIFO without a writer must not block the open; O_NOCTTY: a terminal
    // must never become ours. Neither matters for the regular file that is read after.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) return RefusedRead(FileReadStatus::OpenFailed, std::strerror(errno));

    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return RefusedRead(FileReadStatus::ReadFailed, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) {
        return RefusedRead(FileReadStatus::NotRegular, S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    }
    return ReadOpenedFile(static_cast<std::uint64_t>(info.st_size), cap, mode,
                          [&file](char* buffer, std::size_t room, std::string& reason) -> std::ptrdiff_t {
                              for (;;) {
                                  const ssize_t n = ::read(file.get(), buffer, room);
                                  if (n >= 0) return n;
                                  if (errno == EINTR) continue;
                                  reason = std::strerror(errno);
                                  return -1;
                              }
                          });
}
