#pragma once
// The focus mark of a skinned window: an orange frame around the control that has the
// keyboard focus, shown only after the keyboard has moved the focus (Tab, Backtab or a
// shortcut, as Qt's styles show their focus frames) and hidden again by a mouse press in
// the window. Until the keyboard is used the window looks exactly as without it.
//
// It lies above the window's other children and lets every mouse event through; the
// controls themselves draw nothing for the focus.
#include <QPointer>
#include <QWidget>

class CFocusMark : public QWidget {
    Q_OBJECT

public:
    // The mark of `window` (a top-level widget), as its child.
    explicit CFocusMark(QWidget* window);
    ~CFocusMark() override;

    // The control the mark is around while it shows.
    QWidget* Target() const { return target_.data(); }

    // Width of the frame, drawn just outside the control.
    static constexpr int kWidth = 2;
    static const QColor kColour;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Follow(QWidget* focus);
    void Refresh();

    QPointer<QWidget> target_;
};
