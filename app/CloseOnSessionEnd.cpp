/*
 * Judges a refusal by whether the window is still visible after close(), not by what close()
 * returns.
 */
#include "app/CloseOnSessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>

#include "app/ProgramDialogs.h"

CloseOnSessionEnd::CloseOnSessionEnd(QWidget* window) : window_(window)
{
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!CloseWindow()) manager.cancel();
    });
}

bool CloseOnSessionEnd::CloseWindow()
{
    if (!window_) return true;
    window_->close();
    // The QPointer is tested again, as the window may be gone after close().
    if (window_ && window_->isVisible()) return false;
    CloseDialogs(window_);
    return true;
}
