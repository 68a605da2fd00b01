/*
 * Lifts a fixed-size window's limits while it is maximised or full-screen, then brings back its
 * normal state and size. State changes and resizes restart one single-shot timer, and Settle()
 * takes the next step only when it runs out. lifted_ marks the time between lifting the limits and
 * fixing the size again.
 */
#include "app/KeepFixedSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

bool Enlarged(Qt::WindowStates states)
{
    return (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

}  // namespace

void KeepFixedSize::Attach(QWidget* window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        new KeepFixedSize(window);
}

KeepFixedSize::KeepFixedSize(QWidget* window) : QObject(window), window_(window)
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &KeepFixedSize::Settle);
    window_->installEventFilter(this);
    // The native window may not exist yet; the event filter then calls Watch() on a later Show or
    // WinIdChange.
    if (window_->windowHandle() != nullptr) Watch();
}

void KeepFixedSize::Watch()
{
    if (watching_) return;
    watching_ = true;
    // The state changes the moment Qt asks the compositor for it (the title bar's button),
    // before the compositor's answer arrives: the limits are lifted in time for that answer.
    connect(window_->windowHandle(), &QWindow::windowStateChanged, this,
            [this](Qt::WindowState state) { OnStateChanged(state); });
}

bool KeepFixedSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
            if (window_->windowHandle() != nullptr) Watch();
        } else if (event->type() == QEvent::Resize && lifted_) {
            settle_.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeepFixedSize::OnStateChanged(Qt::WindowStates states)
{
    if (Enlarged(states) && !lifted_) {
        // Recorded only on the first lift: afterwards the limits differ, and a second reading
        // would take the enlarged size for the fixed one.
        fixedSize_ = window_->minimumSize() == window_->maximumSize() ? window_->minimumSize() : window_->size();
        lifted_ = true;
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Starting a running timer restarts it: changes at 0 and 100 ms bring Settle() at 350 ms, not
    // 250.
    if (lifted_) settle_.start();
}

void KeepFixedSize::Settle()
{
    if (!lifted_) return;
    QWindow* handle = window_->windowHandle();
    if (handle != nullptr && Enlarged(handle->windowStates())) {
        // The limits stay lifted while the normal state is asked for, and the next timeout checks
        // whether it came.
        handle->setWindowStates(handle->windowStates() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        settle_.start();
        return;
    }
    // Cleared first, so that the resize from setFixedSize does not start the timer again.
    lifted_ = false;
    window_->setFixedSize(fixedSize_);
}
