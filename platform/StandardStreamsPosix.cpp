#include "platform/StandardStreams.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace StandardStreams {

Reopened EnsureOpen()
{
    Reopened reopened;
    bool* const flags[] = {&reopened.input, &reopened.output, &reopened.error};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lower ones are open by now, so open() gives this very number. Not
        // close-on-exec: a child started later inherits its standard streams as usual.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0) continue;  // no /dev/null: the serial line still refuses 0 to 2
        if (opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
        *flags[fd] = true;
    }
    return reopened;
}

}  // namespace StandardStreams
