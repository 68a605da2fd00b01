// Deliberate data races, built only under ThreadSanitizer: a worker thread writes three plain
// ints that the user-interface thread also writes, with nothing between them, from code that
// Qt calls back into:
//   canaryTimerCount  in a window's QTimer handler (called from QtCore's signal activation),
//   canaryEventCount  in the window's event handler (called from QtWidgets' event delivery),
//   canaryImageCount  in a QImage's cleanup function (called from QtGui's image data).
// Run with the project's suppression file, ThreadSanitizer must report all three
// (test_sanitizers_timer_race checks it). A suppression that hides one of them hides too
// much: every named frame of these races is ours, the rest is the Qt library that calls us.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

// The racing ints, each on its own cache line so that the sanitizer's record of one is never
// pushed out by the others. Global and outside any namespace so that reports name them so.
alignas(64) int canaryTimerCount = 0;
alignas(64) int canaryEventCount = 0;
alignas(64) int canaryImageCount = 0;

namespace {

// Relaxed on purpose: ThreadSanitizer orders nothing across relaxed atomics, so the threads
// can agree when to stop without hiding the races.
std::atomic<int> workerRounds{0};
std::atomic<bool> stopWorker{false};

constexpr int kRounds = 20;
const QEvent::Type kCanaryEvent = static_cast<QEvent::Type>(QEvent::User + 1);

}  // namespace

// Never inlined, so that every report shows them by these names.
[[gnu::noinline]] void CanaryWorkerWrite()
{
    canaryTimerCount = canaryTimerCount + 1;
    canaryEventCount = canaryEventCount + 1;
    canaryImageCount = canaryImageCount + 1;
}

[[gnu::noinline]] void CanaryTimerWrite()
{
    canaryTimerCount = canaryTimerCount + 1000;
}

[[gnu::noinline]] void CanaryEventWrite()
{
    canaryEventCount = canaryEventCount + 1000;
}

[[gnu::noinline]] void CanaryImageCleanup(void*)
{
    canaryImageCount = canaryImageCount + 1000;
}

namespace {

// A window with a timer, like the main window's timer 1. Each tick writes the timer's int
// and posts an event, which the event loop delivers to event() later, on its own stack.
class CanaryWindow : public QWidget {
public:
    CanaryWindow()
    {
        connect(&timer_, &QTimer::timeout, this, &CanaryWindow::OnTimer);
        timer_.start(2);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kCanaryEvent) {
            return QWidget::event(e);
        }
        CanaryEventWrite();
        ++events_;
        return true;
    }

private:
    void OnTimer()
    {
        CanaryTimerWrite();
        QApplication::postEvent(this, new QEvent(kCanaryEvent));
        ++ticks_;
        if (ticks_ >= kRounds && events_ >= kRounds && workerRounds.load(std::memory_order_relaxed) >= kRounds) {
            timer_.stop();
            QApplication::quit();
        }
    }

    QTimer timer_;
    int ticks_ = 0;
    int events_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    std::thread worker([] {
        while (!stopWorker.load(std::memory_order_relaxed)) {
            CanaryWorkerWrite();
            workerRounds.fetch_add(1, std::memory_order_relaxed);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    // Images over a buffer of ours: dropping each one calls its cleanup function from QtGui.
    // Once the worker is under way, so that the two overlap.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (workerRounds.load(std::memory_order_relaxed) == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    uchar pixel[4] = {};
    for (int i = 0; i < kRounds; ++i) {
        {
            QImage image(pixel, 1, 1, QImage::Format_ARGB32, CanaryImageCleanup, nullptr);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    CanaryWindow window;
    // A bound for a machine under load; the handler normally ends the loop long before.
    QTimer::singleShot(60000, &app, [] {
        std::fprintf(stderr, "canary: the window's handlers and the worker did not all run within 60 s\n");
        QApplication::exit(1);
    });
    const int status = app.exec();
    stopWorker.store(true, std::memory_order_relaxed);
    worker.join();
    return status;
}
