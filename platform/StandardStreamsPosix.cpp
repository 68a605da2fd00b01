#include "platform/StandardStreams.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace StandardStreams {

Reopened EnsureOpen()
{
    Reopened reopened;
    bool* const flags[] = {&reopened.input, &reopened.output, &reopened.error};
    const auto fail = [&reopened](int fd, int error) {
        reopened.unusable = fd;
        reopened.systemError = error;
        return reopened;
    };
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lower ones are open by now, so open() gives this very number. Not
        // close-on-exec: a child started later inherits its standard streams as usual.
        int opened;
        do {
            opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        } while (opened < 0 && errno == EINTR);
        if (opened < 0) return fail(fd, errno);
        if (opened != fd) {
            int moved;
            do {
                moved = ::dup2(opened, fd);
            } while (moved < 0 && errno == EINTR);
            const int error = errno;
            ::close(opened);
            if (moved != fd) return fail(fd, moved < 0 ? error : EBADF);
        }
        *flags[fd] = true;
    }
    return reopened;
}

}  // namespace StandardStreams
