#include "platform/OutputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

OutputFile::~OutputFile()
{
    Close();
}

bool OutputFile::Create(const std::string& path, std::string& reason)
{
    Close();
    if (path.empty()) {
        reason = std::strerror(ENOENT);
        return false;
    }
    // Looked at before it is opened: opening a device has effects of its own (a terminal's
    // DTR raised, a watchdog armed), and a FIFO's reader would see a writer.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        reason = S_ISDIR(named.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        return false;
    }
    // O_NONBLOCK and O_NOCTTY: should the name have become a FIFO or a terminal since, opening
    // neither blocks nor makes the terminal ours; it is refused below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return false;
    }
    if (::ftruncate(fd, 0) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    handle_ = fd;
    return true;
}

bool OutputFile::Write(const char* bytes, std::size_t count, std::string& reason)
{
    if (!IsOpen()) {
        reason = std::strerror(EBADF);
        return false;
    }
    const int fd = static_cast<int>(handle_);
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = n < 0 ? std::strerror(errno) : std::strerror(ENOSPC);
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

void OutputFile::Close()
{
    if (!IsOpen()) return;
    ::close(static_cast<int>(handle_));
    handle_ = kNone;
}
