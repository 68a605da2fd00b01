#include "ui/controls/CFocusMark.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QPainter>

// The skin's orange, as the progress displays' captions.
const QColor CFocusMark::kColour(247, 148, 29);

CFocusMark::CFocusMark(QWidget* window) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
    // Mouse presses anywhere in the window (its pages' controls included) reach the filter.
    qApp->installEventFilter(this);
}

CFocusMark::~CFocusMark()
{
    qApp->removeEventFilter(this);
}

void CFocusMark::Follow(QWidget* focus)
{
    if (target_) target_->removeEventFilter(this);
    target_ = focus && focus != this && focus->window() == window() ? focus : nullptr;
    if (target_) target_->installEventFilter(this);
    Refresh();
}

void CFocusMark::Refresh()
{
    QWidget* top = window();
    const bool shown = target_ && target_->isVisible() && top->testAttribute(Qt::WA_KeyboardFocusChange);
    if (!shown) {
        hide();
        return;
    }
    const QRect around =
        QRect(target_->mapTo(top, QPoint(0, 0)), target_->size()).adjusted(-kWidth, -kWidth, kWidth, kWidth);
    setGeometry(around);
    raise();
    show();
    update();
}

bool CFocusMark::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The mouse has taken over: no mark until the keyboard moves the focus again.
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget->window() == window() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
            Refresh();
        }
        break;
    case QEvent::KeyPress: {
        // A Tab the window had no other control to move to still means the keyboard is in
        // use: the control that keeps the focus is marked (Qt marks the window only when the
        // focus moves). Looked at once the key has been handled.
        const auto key = static_cast<QKeyEvent*>(e)->key();
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && widget && widget->window() == window()) {
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activePopupWidget() != nullptr) return;
                window()->setAttribute(Qt::WA_KeyboardFocusChange);
                Follow(QApplication::focusWidget());
            });
        }
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == target_) Refresh();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, e);
}

void CFocusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), kWidth), kColour);
    painter.fillRect(QRect(r.left(), r.bottom() - kWidth + 1, r.width(), kWidth), kColour);
    painter.fillRect(QRect(r.left(), r.top(), kWidth, r.height()), kColour);
    painter.fillRect(QRect(r.right() - kWidth + 1, r.top(), kWidth, r.height()), kColour);
}
