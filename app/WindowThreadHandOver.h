#pragma once
// Work that an update's worker hands to the window's thread: progress, results, message
// boxes, the page's refresh. The worker only puts the work into a queue under our own mutex;
// the window's thread collects it on a short timer of its own while a worker may still hand
// something over. The worker never calls into Qt: Qt's event queue is guarded by locks that
// the thread sanitizer cannot see, so waking the window through it made every progress
// update a reported race with whatever the window's thread posted at the same moment.
//
// Why not Qt's own hand-over (QMetaObject::invokeMethod with Qt::QueuedConnection, as the
// firmware page does for a table of its own, where no worker runs): Debian's Qt is not
// built with ThreadSanitizer, so the order its posted events give is invisible to the
// sanitizer. Quieting it would take suppressions for QCoreApplication's posting and event
// delivery, and those are the frames through which a real race in our own event handlers
// is reached: tests/sanitizers/TimerRaceCanary.cpp's race in a widget's event handler would
// no longer be reported. Our mutex is one the sanitizer sees, so no suppression is needed.
// The cost is the collecting timer: work waits up to kCollectPeriodMs, and only while a
// worker lives.
#include <QObject>
#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

class WindowThreadHandOver : public QObject {
public:
    // How often the window's thread collects while a worker is running.
    static constexpr int kCollectPeriodMs = 10;

    explicit WindowThreadHandOver(QObject* window);

    // Window's thread: collect every kCollectPeriodMs for as long as `active` says that a
    // worker may still hand work over, and once more after it says no.
    void CollectWhile(std::function<bool()> active);
    // Any thread: runs `work` on the window's thread, at once when called there. From another
    // thread, `wait` blocks until it has run or the window is closing.
    void Run(std::function<void()> work, bool wait);
    // The window is going away: work still queued is dropped, waits are released, and
    // nothing handed over from now on runs.
    void Close();
    bool OnWindowThread() const;

private:
    void Collect();
    void RunQueued();

    QTimer timer_;
    std::function<bool()> active_;
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::atomic<bool> closing_{false};
};
