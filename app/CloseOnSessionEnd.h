#pragma once
// Logging off or shutting down asks the window to close as its close box does: on Windows
// the system's WM_QUERYENDSESSION, under X11 the session manager, both of which Qt hands on
// as QGuiApplication::commitDataRequest. When the window refuses (an update is writing a
// device, and its message says so), the end of the session is cancelled: the system then
// names the program as what keeps the session open, rather than cutting the update off.
// When the window closes, the program's other dialogs are closed too, so that every loop
// ends. One object per window; it acts only while it lives.
#include <QObject>
#include <QPointer>
#include <QWidget>

class CloseOnSessionEnd : public QObject {
    Q_OBJECT
public:
    explicit CloseOnSessionEnd(QWidget* window);

    // What the end of the session does: asks the window to close. True when it has closed
    // (the session may end), false when it refused.
    bool CloseWindow();

private:
    QPointer<QWidget> window_;
};
