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

FileReadResult NotRegular(const struct stat& info)
{
    return RefusedRead(FileReadStatus::NotRegular,
                       S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t cap, FileReadMode mode)
{
    if (path.empty()) return RefusedRead(FileReadStatus::OpenFailed, std::strerror(ENOENT));
    // The path is looked at before it is opened: opening a device has effects of its own (a
    // watchdog armed, a terminal's DTR raised), and a FIFO's writer would see a reader.
    // A symbolic link to a regular file is followed.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return RefusedRead(FileReadStatus::OpenFailed, std::strerror(errno));
    if (!S_ISREG(named.st_mode)) return NotRegular(named);

    // O_NONBLOCK and O_NOCTTY: should the name have been swapped for a FIFO or a terminal
    // since it was looked at, opening neither blocks nor makes the terminal ours.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) return RefusedRead(FileReadStatus::OpenFailed, std::strerror(errno));

    // What was opened must be the file that was looked at, and still a regular file.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return RefusedRead(FileReadStatus::ReadFailed, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return NotRegular(info);
    if (info.st_dev != named.st_dev || info.st_ino != named.st_ino) {
        return RefusedRead(FileReadStatus::NotRegular, "not a regular file");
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
