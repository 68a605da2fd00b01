#pragma once
// Keeps a fixed-size window at its size under a Wayland compositor.
//
// There Qt draws the title bar itself, with a maximise button whatever the window's hints,
// and the compositor may maximise or full-screen any window on its own (Weston's
// Super+Shift+M and Super+Shift+F). A maximised window must then show exactly the size the
// compositor gives it, or the compositor ends the connection: the program is gone, in the
// middle of an update too. Qt holds a window to its Qt window's size limits when it applies
// the compositor's new state, and reports the state only afterwards, so limits lifted on
// that report come too late for a state the compositor starts. So, on Wayland only, the Qt
// window carries no size limits (the widget keeps its own fixed size for its layout): any
// size the compositor gives is shown, the content in its place and the window's background
// around it. Once the compositor's answers have been quiet for a moment, the normal state is
// asked for again and the window's own size restored. Elsewhere the window system honours
// the hints and this does nothing.
#include <QObject>
#include <QTimer>

class QWidget;

class KeepFixedSize : public QObject {
public:
    // How long the compositor's answers must have been quiet before the next step.
    static constexpr int kSettleMs = 250;

    // Watches `window`, a top-level widget with a fixed size, when the platform is Wayland.
    static void Attach(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeepFixedSize(QWidget* window);
    void Watch();
    void Settle();

    QWidget* window_;
    QTimer settle_;
    bool watching_ = false;
};
