#pragma once
// SIGINT, SIGTERM and SIGHUP close a window as its close box does: the window's own close
// handling decides (the main window refuses, with its message, while an update runs).
// When the window goes, every other dialog of the program still open (About, the
// connection check, a message box, each in its own modal loop) is closed too, innermost
// first, so that every loop ends and the program with them. When the window refuses,
// the dialogs stay. A signal that comes while the window is still answering the last one
// (its refusal box is up) closes that answer and asks the window again: no signal is lost.
//
// The handlers only write the signal's number into a pipe; a socket notifier on the
// window's thread reads it there and closes the window. A signal that was ignored when the
// object was made (nohup's SIGHUP, a shell's background job) stays ignored. The previous
// handlers are put back when the object goes. One object at a time per process. POSIX
// only: on Windows the object does nothing.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <signal.h>
#include <utility>
#include <vector>

class QSocketNotifier;

class CloseOnSignals : public QObject {
    Q_OBJECT
public:
    explicit CloseOnSignals(QWidget* window);
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

    // The signals this object now handles (those not ignored at its start).
    const std::vector<int>& Handled() const { return handled_; }

signals:
    // A signal has arrived and the window was asked to close.
    void closeRequested(int signalNumber);

private:
    void OnSignalReady();
    void CloseWindow(int signalNumber);

    QPointer<QWidget> window_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::vector<int> handled_;
#ifndef _WIN32
    std::vector<std::pair<int, struct sigaction>> previous_;
#endif
    bool closing_ = false;
    int again_ = 0;                          // a signal that came while closing_
    QList<QPointer<QWidget>> beforeAnswer_;  // the dialogs open before the window's answer
};
