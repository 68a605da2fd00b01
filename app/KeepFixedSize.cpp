#include "app/KeepFixedSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

void KeepFixedSize::Attach(QWidget* window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) new KeepFixedSize(window);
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
    QWindow* handle = window_->windowHandle();
    // The widget gives its limits to its Qt window when that is made; they are taken off
    // again before the window is mapped, so that no configure is ever held to them.
    handle->setMinimumSize(QSize(0, 0));
    handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    if (watching_) return;
    watching_ = true;
    connect(handle, &QWindow::windowStateChanged, this, [this] { settle_.start(); });
}

bool KeepFixedSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
            if (window_->windowHandle() != nullptr) Watch();
        } else if (event->type() == QEvent::Resize && window_->size() != window_->minimumSize()) {
            settle_.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeepFixedSize::Settle()
{
    QWindow* handle = window_->windowHandle();
    if (handle == nullptr) return;
    if (handle->windowStates() & kEnlarged) {
        handle->setWindowStates(handle->windowStates() & ~kEnlarged);
        settle_.start();
    } else if (window_->size() != window_->minimumSize()) {
        // A normal state of another size (the end of a maximise, a drag on the frame): the
        // widget's own size, which its fixed limits give.
        window_->resize(window_->minimumSize());
        settle_.start();
    }
}
