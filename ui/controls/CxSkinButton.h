#pragma once
// A button whose whole face is a bitmap chosen by the button's state, with its caption
// drawn centred over it. It keeps its own check state, so one class serves as a push
// button, a check box or a radio button; radio-kind skin buttons of the same parent keep
// themselves mutually exclusive.
//
// Use: construct it as a child of its owner, Attach() it with the button style its place in
// the dialog has (ButtonStyle::kAutoRadioButton for a page selector, ButtonStyle::kOwnerDraw
// for a progress display), then LoadSkin() before it is first shown. The owner connects to
// clicked(); the check state has already changed when clicked() is emitted.
#include "ui/controls/ControlConstants.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <cstdint>

class CxSkinButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CxSkinButton(QWidget* parent = nullptr);
    ~CxSkinButton() override;

    // Decides the kind from the template's button style and makes the control draw itself.
    void Attach(std::uint32_t templateStyle);

    // Loads the three faces from bitmap resources; the disabled face is a second copy of
    // the normal one. A bitmap that cannot be loaded leaves its face empty.
    void LoadSkin(int normalId, int pressedId, int hoverId);
    // The same with faces given directly (an empty pixmap is an empty face).
    void LoadSkin(const QPixmap& normal, const QPixmap& pressed, const QPixmap& hover);

    // The control's own check state: SetCheck(true) on a radio posts an "uncheck" to the
    // other radio-kind skin buttons of the same parent. GetCheck returns 1 or 0.
    void SetCheck(bool check);
    int GetCheck() const { return checked ? 1 : 0; }

    SkinButtonKind Kind() const { return kind; }
    std::uint32_t ButtonStyleBits() const { return buttonStyle; }
    const QPixmap& NormalImage() const { return normalImage; }
    const QPixmap& PressedImage() const { return pressedImage; }
    const QPixmap& HoverImage() const { return hoverImage; }
    const QPixmap& DisabledImage() const { return disabledImage; }
    bool IsHovering() const { return hovering; }
    bool IsPressing() const { return pressing; }
    std::int16_t CaptionInset() const { return captionInset; }

    QSize sizeHint() const override;

    // A caption that is a value, not a name (a progress display's "42%"): drawn instead of
    // text(), and set without telling assistive technology that the button was renamed.
    void SetValueCaption(const QString& caption);
    QString Caption() const { return valueCaption.isNull() ? text() : valueCaption; }
    // A short second line under the caption, in a smaller size of the caption's font (a
    // progress display's "do not unplug"); empty: none.
    void SetNote(const QString& note);
    QString Note() const { return note; }
    QFont NoteFont() const;
    // The width a caption or note may take: the control less the inset and 2 pixels a side.
    int CaptionRoom() const { return width() - 2 * (captionInset + 2); }

    // Caption colour while enabled; owners may set it directly.
    QColor captionColor;

protected:
    void PreSubclassWindow(std::uint32_t templateStyle);

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // Whether the point (in the control's coordinates) lies on the control itself and is
    // not covered by another widget of the same window.
    bool IsPointerOver(const QPoint& pos) const;
    void ApplyCheckFromUser();
    void PostUncheckToSiblings();

    bool checked = false;
    SkinButtonKind kind = SkinButtonKind::Push;
    std::uint32_t buttonStyle = ButtonStyle::kPushButton;
    bool hovering = false;
    bool pressing = false;
    QPixmap normalImage;
    QPixmap pressedImage;
    QPixmap hoverImage;
    QPixmap disabledImage;
    std::int16_t captionInset = 0;
    QString valueCaption;
    QString note;
};
