#include "app/CloseOnSignals.h"

#include "app/ProgramDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The pipe's write end for the handler; -1 while no object handles signals.
std::atomic<int> g_writeEnd{-1};

extern "C" void WriteSignalToPipe(int signalNumber)
{
    const int saved = errno;
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a request: losing this one changes nothing.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

// A pipe whose two ends are non-blocking and close-on-exec (pipe2 is not on every POSIX
// system).
bool MakePipe(int (&ends)[2])
{
    if (::pipe(ends) != 0) return false;
    for (int fd : ends) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 || ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            ends[0] = ends[1] = -1;
            return false;
        }
    }
    return true;
}

}  // namespace

CloseOnSignals::CloseOnSignals(QWidget* window) : window_(window)
{
    if (g_writeEnd.load() >= 0 || !MakePipe(pipe_))
        return;  // another object handles them, or no pipe: the signals keep their handlers
    g_writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { OnSignalReady(); });

    for (int signalNumber : kSignals) {
        struct sigaction before {};
        if (::sigaction(signalNumber, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        struct sigaction handler {};
        handler.sa_handler = WriteSignalToPipe;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESTART;
        if (::sigaction(signalNumber, &handler, nullptr) == 0) {
            previous_.emplace_back(signalNumber, before);
            handled_.push_back(signalNumber);
        }
    }
}

CloseOnSignals::~CloseOnSignals()
{
    for (const auto& [signalNumber, before] : previous_) ::sigaction(signalNumber, &before, nullptr);
    if (pipe_[1] >= 0 && g_writeEnd.load() == pipe_[1]) g_writeEnd = -1;
    delete notifier_;
    for (int fd : pipe_)
        if (fd >= 0) ::close(fd);
}

void CloseOnSignals::OnSignalReady()
{
    // Every signal that has arrived so far makes one request.
    unsigned char bytes[64];
    ssize_t got = 0;
    int last = 0;
    while ((got = ::read(pipe_[0], bytes, sizeof bytes)) > 0) last = bytes[got - 1];
    if (last == 0 || !window_) return;
    if (closing_) {
        // The window is still answering the last request (its refusal box is up, in a loop
        // inside this object's call): that answer is closed, and the window is asked again
        // once the call has returned.
        again_ = last;
        CloseDialogs(window_, beforeAnswer_);
        return;
    }
    closing_ = true;
    for (int signalNumber = last; signalNumber != 0 && window_;) {
        again_ = 0;
        CloseWindow(signalNumber);
        signalNumber = again_;
    }
    closing_ = false;
}

void CloseOnSignals::CloseWindow(int signalNumber)
{
    beforeAnswer_ = OpenDialogs(window_);
    emit closeRequested(signalNumber);
    window_->close();
    // Gone: the dialogs it leaves behind would each keep a loop, and so the program, running.
    if (window_ && !window_->isVisible()) CloseDialogs(window_);
}

#else  // _WIN32

CloseOnSignals::CloseOnSignals(QWidget* window) : window_(window) {}
CloseOnSignals::~CloseOnSignals() = default;
void CloseOnSignals::OnSignalReady() {}
void CloseOnSignals::CloseWindow(int) {}

#endif
