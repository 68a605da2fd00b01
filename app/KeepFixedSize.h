#pragma once
// Keeps a fixed-size window at its size under a Wayland compositor.
//
// There Qt draws the title bar itself, with a maximise button whatever the window's hints,
// and a compositor such as Weston maximises a window whose smallest and largest sizes are
// equal. A maximised window must then show exactly the size the compositor gives it; Qt,
// holding the window to its fixed size, shows another, and the compositor ends the
// connection: the program is gone, in the middle of an update too. So, on Wayland only: a
// maximised or full-screen state lifts the size limits for as long as the compositor holds
// it, the normal state is asked for again once the compositor has settled, and the size is
// fixed again when the normal state has held for a moment. The button does nothing visible
// beyond a short flash. Elsewhere the window system honours the hints and this does nothing.
#include <QObject>
#include <QSize>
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
    void OnStateChanged(Qt::WindowStates states);
    void Settle();

    QWidget* window_;
    QTimer settle_;
    QSize fixedSize_;
    bool watching_ = false;
    bool lifted_ = false;
};
