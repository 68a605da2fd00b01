/*
 * Runs a local stream socket on one background thread and turns each text line a client sends into
 * a DTR change on the simulator, answered with a short text line. Listen prepares the socket and a
 * wake pipe, then starts the thread. Serve accepts one client at a time and stays in ServeClient
 * until that client is done, so a second caller waits. Stop writes one byte into the pipe, which
 * both poll loops watch, and joins the thread before closing the descriptors it uses.
 */
#include "sim/ModemLineSocket.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "sim/DeviceSimulator.h"

namespace {

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    // A stream socket may take only part of the text, so the rest is sent in further rounds; an
    // error other than EINTR drops it.
    while (done < text.size()) {
        // A caller gone meanwhile is an error here, not a SIGPIPE.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

ModemLineSocket::~ModemLineSocket()
{
    Stop();
}

bool ModemLineSocket::Listen(const std::string& path, std::string& error)
{
    sockaddr_un address{};
    // The terminating zero must fit too, so a path exactly as long as sun_path is refused; the
    // copy of size() + 1 bytes below relies on this.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        error = "the socket's path is empty or too long";
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int pipeFds[2];
    if (fd < 0 || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    // bind() never replaces what is at the path: an existing file makes it fail.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    // Set before the thread starts, because Serve reads the descriptors without a lock.
    path_ = path;
    listenFd_ = fd;
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void ModemLineSocket::Stop()
{
    // A joinable thread doubles as the mark of a successful Listen: without one, or on a second
    // Stop, no descriptor is closed and no path removed.
    if (!thread_.joinable()) return;
    const char one = 1;
    [[maybe_unused]] const ssize_t w = ::write(wakeWrite_, &one, 1);
    thread_.join();
    ::close(listenFd_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
    listenFd_ = wakeRead_ = wakeWrite_ = -1;
    ::unlink(path_.c_str());
}

std::string ModemLineSocket::Answer(DeviceSimulator& sim, const std::string& line)
{
    int dtr = -1;
    int rts = -1;
    char end = 0;
    // The extra %c catches trailing text: "DTR=1 RTS=0" converts two fields and passes, "DTR=1
    // RTS=0x" converts three and is refused. RTS is checked, but only DTR reaches the simulator.
    if (std::sscanf(line.c_str(), "DTR=%d RTS=%d%c", &dtr, &rts, &end) != 2 || (dtr != 0 && dtr != 1) ||
        (rts != 0 && rts != 1)) {
        return "error: not \"DTR=0|1 RTS=0|1\": " + line;
    }
    switch (sim.SetDtr(dtr == 1)) {
    case SimDtrOutcome::Ignored: return "ignored";
    case SimDtrOutcome::Unchanged: return "unchanged";
    case SimDtrOutcome::ResetIdle: return "reset-idle";
    case SimDtrOutcome::ResetMidUpdate: return "reset-mid-update";
    }
    return "error";
}

void ModemLineSocket::Serve()
{
    for (;;) {
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents != 0) return;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                ServeClient(client);
                ::close(client);
            }
        }
    }
}

void ModemLineSocket::ServeClient(int client)
{
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {client, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents != 0) return;  // stopping: the wake byte stays for Serve to see
        char buf[256];
        const ssize_t n = ::read(client, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        pending.append(buf, static_cast<std::size_t>(n));
        // A read may end anywhere: "DTR=1 RTS=0\nDTR=0" answers the first line and keeps "DTR=0"
        // until the rest arrives.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            WriteAll(client, Answer(sim_, line) + "\n");
        }
        if (pending.size() > 4096) return;  // no line end in sight: not this protocol
    }
}
