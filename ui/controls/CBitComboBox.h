#pragma once
// A drop-down-list combo box drawn in a dark theme: a dark grey face (red while the pointer
// is over it or the button is down) with a bitmap arrow in three looks and the selected
// text in white, and a dark drop-down list with white items and a red selected item. The
// list is widened on drop-down to fit its widest item and never made narrower.
//
// Items are kept sorted: addItem() places each new item in the list's sorted order
// (case-insensitive; for equal texts, in the order they were added), and AddItems() adds
// many in the same order, sorting once. Nothing is selected until the user or the owner
// selects an item.
#include "ui/controls/ControlConstants.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPixmap>
#include <QPointer>

class CBitComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CBitComboBox(QWidget* parent = nullptr);
    ~CBitComboBox() override;

    // Face name and size (tenths of a point) of the font of every text the control draws.
    QString fontFace = QStringLiteral("Microsoft Sans Serif");
    int fontSize = 100;

    // 0 normal, 1 hot, 2 pressed (ComboLook): the face colour and the arrow frame.
    int Look() const { return look; }
    bool IsTracking() const { return tracking; }
    // The drop-down list, known from its first drop-down on.
    QAbstractItemView* ListWnd() const { return listWnd.data(); }

    // An item as addItem(text, data) takes it.
    struct Item {
        QString text;
        QVariant data;
    };
    // Adds the items, in the order given, as addItem() one by one would place them (the
    // same list, selection kept), but sorts once: thousands of items take no longer than
    // their sort.
    void AddItems(const QList<Item>& items);

    // Width of the drop-down list: at least the control's own width.
    int DroppedWidth() const;
    void SetDroppedWidth(int width);

    // Arrow frames to use instead of bitmap 181 (an empty pixmap goes back to bitmap 181).
    void SetArrowBitmap(const QPixmap& arrow);

    // The font made from fontFace and fontSize.
    QFont TextFont() const;
    // Height of a list row that holds a line of `font` whole, underscores included.
    static int RowHeight(const QFont& font);

    void showPopup() override;
    void hidePopup() override;

protected:
    // Every repaint the control asks for itself: the whole face, nothing erased.
    virtual void RequestRepaint();

    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool ListIsDown() const;
    void OnDropDown();
    void OnSelChange(int index);
    // Leaves the closed list without a current row (its chosen row stays selected).
    void ForgetListFocus();
    void SetLook(int newLook);

    QPointer<QAbstractItemView> listWnd;
    int look = ComboLook::kNormal;
    bool tracking = false;
    int minDroppedWidth = 0;
    QPixmap arrowOverride;
    QPoint pointerOnList;  // global position of the pointer last seen by the open list
    bool pointerSeenByList = false;
};
