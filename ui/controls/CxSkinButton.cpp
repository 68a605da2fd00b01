#include "ui/controls/CxSkinButton.h"

#include <algorithm>

#include "ui/controls/Bitmaps.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

// The colours the platform gives every button: face, text, the light edge and grey text.
QColor SystemColor(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return QApplication::palette().color(group, role);
}

// Tells assistive technology that the button's check mark has changed.
void AnnounceCheckChange(QObject* button)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

CxSkinButton::CxSkinButton(QWidget* parent)
    : QAbstractButton(parent), captionColor(SystemColor(QPalette::Active, QPalette::ButtonText))
{
    // Moves without a button held are needed to notice the pointer coming over the control.
    setMouseTracking(true);
}

CxSkinButton::~CxSkinButton() = default;

void CxSkinButton::Attach(std::uint32_t templateStyle)
{
    PreSubclassWindow(templateStyle);
}

void CxSkinButton::PreSubclassWindow(std::uint32_t templateStyle)
{
    // The tests are bitwise and in this order: an auto check box (3) and an owner-draw
    // button (11) become check boxes, an auto radio button (9) becomes a radio, anything
    // else (plain or default push button, plain radio button) a push button.
    const std::uint32_t s = templateStyle & 0xFFFFu;
    if ((s & 3u) == 3u)
        kind = SkinButtonKind::CheckBox;
    else if ((s & 9u) == 9u)
        kind = SkinButtonKind::Radio;
    else
        kind = SkinButtonKind::Push;
    // From now on the control draws itself.
    buttonStyle = templateStyle | ButtonStyle::kOwnerDraw;
}

void CxSkinButton::LoadSkin(int normalId, int pressedId, int hoverId)
{
    const qreal ratio = devicePixelRatioF();
    LoadSkin(LoadBitmapResource(normalId, ratio), LoadBitmapResource(pressedId, ratio),
             LoadBitmapResource(hoverId, ratio));
}

void CxSkinButton::LoadSkin(const QPixmap& normal, const QPixmap& pressed, const QPixmap& hover)
{
    // The disabled face is a second, separate copy of the normal one.
    normalImage = normal;
    pressedImage = pressed;
    hoverImage = hover;
    disabledImage = normal.copy();
    captionInset = 4;
}

void CxSkinButton::SetCheck(bool check)
{
    const bool was = checked;
    checked = check;
    if (kind == SkinButtonKind::Push) checked = false;
    if (kind == SkinButtonKind::Radio && checked) PostUncheckToSiblings();
    update();
    if (checked != was) AnnounceCheckChange(this);
}

void CxSkinButton::PostUncheckToSiblings()
{
    QWidget* parent = parentWidget();
    if (!parent) return;
    // Walk the siblings forward from this control, wrapping round, and queue an "uncheck"
    // for every other radio: until the queue has run they still answer checked.
    const QList<CxSkinButton*> siblings = parent->findChildren<CxSkinButton*>(QString(), Qt::FindDirectChildrenOnly);
    const qsizetype self = siblings.indexOf(this);
    if (self < 0) return;
    for (qsizetype step = 1; step < siblings.size(); ++step) {
        CxSkinButton* sibling = siblings.at((self + step) % siblings.size());
        if (sibling->kind == SkinButtonKind::Radio) QCoreApplication::postEvent(sibling, new QEvent(kSkinUncheckEvent));
    }
}

void CxSkinButton::ApplyCheckFromUser()
{
    if (kind == SkinButtonKind::CheckBox)
        SetCheck(!checked);
    else if (kind == SkinButtonKind::Radio)
        SetCheck(true);
}

void CxSkinButton::SetValueCaption(const QString& caption)
{
    if (caption == valueCaption) return;
    valueCaption = caption;
    update();
}

void CxSkinButton::SetNote(const QString& text)
{
    if (text == note) return;
    note = text;
    update();
}

QFont CxSkinButton::NoteFont() const
{
    QFont small = font();
    if (small.pixelSize() > 0)
        small.setPixelSize(std::max(9, small.pixelSize() * 2 / 5));
    else
        small.setPointSizeF(std::max(7.0, small.pointSizeF() * 0.4));
    return small;
}

QSize CxSkinButton::sizeHint() const
{
    if (!normalImage.isNull()) return normalImage.deviceIndependentSize().toSize();
    return QSize(75, 23);
}

bool CxSkinButton::event(QEvent* e)
{
    if (e->type() == kSkinUncheckEvent) {
        if (checked) {
            checked = false;
            update();
            AnnounceCheckChange(this);
        }
        return true;
    }
    return QAbstractButton::event(e);
}

bool CxSkinButton::IsPointerOver(const QPoint& pos) const
{
    if (!rect().contains(pos)) return false;
    const QWidget* top = window();
    if (top == this) return true;
    return top->childAt(mapTo(top, pos)) == this;
}

bool CxSkinButton::hitButton(const QPoint& pos) const
{
    return IsPointerOver(pos);
}

void CxSkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const bool disabled = !isEnabled();
    const bool pushed = isDown();

    // The face: disabled, then pushed or checked, then hover or normal. Whether the normal
    // and hover looks paint or fill is decided on the normal face alone.
    const QPixmap* face = &normalImage;
    if (disabled)
        face = &disabledImage;
    else if (pushed || checked)
        face = &pressedImage;
    else if (!normalImage.isNull() && hovering && !hoverImage.isNull())
        face = &hoverImage;

    if (face->isNull()) {
        painter.fillRect(r, SystemColor(QPalette::Active, QPalette::Button));
    } else {
        // Copied 1:1 from its top-left corner, no scaling and no transparency; a face smaller
        // than the control leaves the rest as it was (nothing erases the background). The part
        // is measured in the control's pixels and taken from the face's own pixels, which a
        // face drawn for a high-density screen has more of.
        const qreal faceRatio = face->devicePixelRatio();
        const QRect source =
            QRect(QPoint(0, 0), r.size()).intersected(QRect(QPoint(0, 0), face->deviceIndependentSize().toSize()));
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(QRectF(r.topLeft() + source.topLeft(), source.size()), *face,
                           QRectF(QPointF(source.topLeft()) * faceRatio, QSizeF(source.size()) * faceRatio));
        painter.restore();
    }

    // The caption, centred on one line, 2 pixels plus the inset in from each side.
    const int inset = captionInset + 2;
    QRect t = r.adjusted(inset, 0, -inset, 0);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QString caption = Caption();
    painter.setFont(font());
    if (disabled) {
        // Embossed: a light copy, then the grey text one pixel up and left of it.
        if (checked) t.translate(1, 1);
        painter.setPen(SystemColor(QPalette::Active, QPalette::Light));
        painter.drawText(t, flags, caption);
        t.translate(-1, -1);
        painter.setPen(SystemColor(QPalette::Disabled, QPalette::Text));
        painter.drawText(t, flags, caption);
    } else if (pushed || checked) {
        t.translate(1, 1);
        painter.setPen(captionColor);
        painter.drawText(t, flags, caption);
    } else {
        painter.setPen(captionColor);
        painter.drawText(t, flags, caption);
    }
    if (!note.isEmpty()) {
        // In the lowest quarter, under the centred caption, at two fifths of its size.
        painter.setFont(NoteFont());
        painter.setPen(disabled ? SystemColor(QPalette::Disabled, QPalette::Text) : captionColor);
        const QRect n = r.adjusted(inset, r.height() * 3 / 4 - 2, -inset, -2);
        painter.drawText(n, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, note);
    }
}

void CxSkinButton::mousePressEvent(QMouseEvent* e)
{
    const bool left = e->button() == Qt::LeftButton;
    if (left && hovering) {
        // Pressing ends the hover look; it comes back with the next move after the release.
        hovering = false;
        update();
    }
    QAbstractButton::mousePressEvent(e);
    if (left) pressing = true;
}

void CxSkinButton::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (pressing) {
        // While held, the pushed look follows the pointer on and off the control.
        const bool over = IsPointerOver(pos);
        if (over != isDown()) {
            setDown(over);
            update();
        }
        QAbstractButton::mouseMoveEvent(e);
        return;
    }
    if (!hovering && IsPointerOver(pos)) {
        hovering = true;
        update();
    }
    // Not pressing: the press was ended (by a release or by focus loss), so the platform
    // button must not take the pushed state up again.
    e->ignore();
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // The check state changes before the click is reported, so the owner's click
        // handler already sees it. Only a press that is still going counts: a release
        // after the press was cancelled by focus loss changes nothing.
        if (pressing && kind != SkinButtonKind::Push && IsPointerOver(e->position().toPoint())) ApplyCheckFromUser();
        pressing = false;
    }
    QAbstractButton::mouseReleaseEvent(e);
}

void CxSkinButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click acts as a second press, so it makes two full clicks. Where the second
    // press has already been delivered on its own, the double click adds nothing.
    if (e->button() != Qt::LeftButton) {
        QAbstractButton::mouseDoubleClickEvent(e);
        return;
    }
    if (!pressing)
        mousePressEvent(e);
    else
        e->accept();
}

void CxSkinButton::keyPressEvent(QKeyEvent* e)
{
    // The space bar changes the check state on key-down (every repeat included); the
    // click follows on key-up.
    if (kind != SkinButtonKind::Push && e->key() == Qt::Key_Space && !(e->modifiers() & Qt::AltModifier))
        ApplyCheckFromUser();
    // Enter presses a focused button, as in any dialog, instead of reaching the dialog,
    // where it would end the window.
    const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (kind != SkinButtonKind::Push) ApplyCheckFromUser();
        animateClick();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void CxSkinButton::focusOutEvent(QFocusEvent* e)
{
    // Losing the focus while the button is held ends the press: no click follows.
    if (pressing) {
        pressing = false;
        setDown(false);
    }
    QAbstractButton::focusOutEvent(e);
}

void CxSkinButton::leaveEvent(QEvent* e)
{
    hovering = false;
    update();
    QAbstractButton::leaveEvent(e);
}
