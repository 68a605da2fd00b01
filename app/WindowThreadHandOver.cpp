#include "app/WindowThreadHandOver.h"

#include <QThread>

#include <chrono>
#include <future>
#include <memory>
#include <utility>

WindowThreadHandOver::WindowThreadHandOver(QObject* window) : QObject(window)
{
    timer_.setInterval(kCollectPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &WindowThreadHandOver::Collect);
}

void WindowThreadHandOver::CollectWhile(std::function<bool()> active)
{
    active_ = std::move(active);
    if (!closing_) timer_.start();
}

bool WindowThreadHandOver::OnWindowThread() const
{
    return QThread::currentThread() == thread();
}

void WindowThreadHandOver::Run(std::function<void()> work, bool wait)
{
    if (OnWindowThread()) {
        work();
        return;
    }
    if (closing_) return;
    std::shared_ptr<std::promise<void>> done;
    std::future<void> finished;
    if (wait) {
        done = std::make_shared<std::promise<void>>();
        finished = done->get_future();
        work = [work = std::move(work), done] {
            work();
            done->set_value();
        };
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(work));
    }
    if (!wait) return;
    // Closing releases the wait: the window's destructor then waits for this thread.
    while (finished.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (closing_) return;
    }
}

void WindowThreadHandOver::Close()
{
    closing_ = true;
    timer_.stop();
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

void WindowThreadHandOver::Collect()
{
    // Asked before the queue is emptied: a worker that has said it is done handed its last
    // work over before saying so, and that work is run here before the timer stops.
    const bool active = active_ && active_();
    RunQueued();
    if (!active) timer_.stop();
}

void WindowThreadHandOver::RunQueued()
{
    while (!closing_) {
        std::function<void()> work;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}
