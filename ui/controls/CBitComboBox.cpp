#include "ui/controls/CBitComboBox.h"

#include <QItemSelectionModel>

#include "ui/controls/Bitmaps.h"

#include <QAbstractListModel>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sort order of the list: case-insensitive, and character by character punctuation and
// symbols before digits before letters, as a sorted list of the platform orders its strings.
int CharClass(QChar c)
{
    if (c.isLetter()) return 2;
    if (c.isDigit()) return 1;
    return 0;
}

int CompareListText(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ca = a.at(i).toCaseFolded();
        const QChar cb = b.at(i).toCaseFolded();
        if (ca == cb) continue;
        const int ka = CharClass(ca);
        const int kb = CharClass(cb);
        if (ka != kb) return ka < kb ? -1 : 1;
        return ca.unicode() < cb.unicode() ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The list's items: one text (plus any other roles) per row, kept in sorted order. The
// combo box inserts an empty row and then sets its text; setting the text moves the row to
// its sorted place, after any items with an equal text. Many rows at once go through
// AppendSorted, which gives the same order.
class SortedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!IsValidRow(index)) return {};
        return rows.at(index.row()).value(NormalRole(role));
    }

    QMap<int, QVariant> itemData(const QModelIndex& index) const override
    {
        if (!IsValidRow(index)) return {};
        QMap<int, QVariant> roles = rows.at(index.row());
        if (roles.contains(Qt::DisplayRole)) roles.insert(Qt::EditRole, roles.value(Qt::DisplayRole));
        return roles;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        return setItemData(index, {{role, value}});
    }

    bool setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles) override
    {
        if (!IsValidRow(index)) return false;
        bool textChanged = false;
        QList<int> changed;
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
            const int role = NormalRole(it.key());
            rows[index.row()].insert(role, it.value());
            changed.append(role);
            if (role == Qt::DisplayRole) textChanged = true;
        }
        emit dataChanged(index, index, changed);
        if (textChanged) MoveToSortedPlace(index.row());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return IsValidRow(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || row > rows.size() || count <= 0) return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        rows.insert(row, count, QMap<int, QVariant>());
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rows.size()) return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        rows.remove(row, count);
        endRemoveRows();
        return true;
    }

    // Appends rows and sorts the whole list once, stably: the same order as setting each
    // row's text in turn (every row after the rows not greater than it), in n log n instead
    // of a scan and a move per row. Persistent indexes (the current item) follow their rows.
    void AppendSorted(const QList<QMap<int, QVariant>>& added)
    {
        if (added.isEmpty()) return;
        const int first = static_cast<int>(rows.size());
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(added.size()) - 1);
        rows.append(added);
        endInsertRows();

        QStringList texts;
        texts.reserve(rows.size());
        for (qsizetype row = 0; row < rows.size(); ++row) texts.append(TextAt(row));
        std::vector<int> order(static_cast<std::size_t>(rows.size()));
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(),
                         [&texts](int a, int b) { return CompareListText(texts.at(a), texts.at(b)) < 0; });
        if (std::is_sorted(order.begin(), order.end())) return;

        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> placeOf(order.size());
        QList<QMap<int, QVariant>> sorted;
        sorted.reserve(rows.size());
        for (std::size_t place = 0; place < order.size(); ++place) {
            placeOf[static_cast<std::size_t>(order[place])] = static_cast<int>(place);
            sorted.append(std::move(rows[order[place]]));
        }
        rows = std::move(sorted);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(index.isValid() ? this->index(placeOf[static_cast<std::size_t>(index.row())], index.column())
                                         : index);
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    static int NormalRole(int role) { return role == Qt::EditRole ? Qt::DisplayRole : role; }

    bool IsValidRow(const QModelIndex& index) const
    {
        return index.isValid() && !index.parent().isValid() && index.row() < rows.size() && index.column() == 0;
    }

    QString TextAt(qsizetype row) const { return rows.at(row).value(Qt::DisplayRole).toString(); }

    void MoveToSortedPlace(int row)
    {
        const QString text = TextAt(row);
        // Place among the other rows (already in order): after the last one not greater.
        int place = 0;
        for (int other = 0; other < rows.size(); ++other) {
            if (other == row) continue;
            if (CompareListText(TextAt(other), text) <= 0)
                ++place;
            else
                break;
        }
        if (place == row) return;
        const int destination = place > row ? place + 1 : place;
        if (!beginMoveRows(QModelIndex(), row, row, QModelIndex(), destination)) return;
        rows.move(row, place);
        endMoveRows();
    }

    QList<QMap<int, QVariant>> rows;
};

// Paints the drop-down list's items: white text on dark grey, the selected item on red.
class ItemDelegate : public QStyledItemDelegate {
public:
    explicit ItemDelegate(CBitComboBox* combo) : QStyledItemDelegate(combo), combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? ComboColors::kRed : ComboColors::kDarkGrey);
        painter->setFont(combo->TextFont());
        painter->setPen(ComboColors::kWhite);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    // Rows as tall as the items' own font needs, descenders and underscores included: the
    // platform's default row follows the control's (smaller) font and let the next row's
    // background cover an underscore.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), CBitComboBox::RowHeight(combo->TextFont())));
        return size;
    }

private:
    CBitComboBox* combo;
};

// The platform style, except that the list always drops down below the face (some styles
// would lay it over the face with the selected item at the face's place).
class DropBelowStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

CBitComboBox::CBitComboBox(QWidget* parent) : QComboBox(parent)
{
    // A drop-down list without a border of its own, drawn by the control, sorted.
    setEditable(false);
    setFrame(false);
    auto* style = new DropBelowStyle;
    style->setParent(this);
    setStyle(style);
    setMouseTracking(true);
    setModel(new SortedListModel(this));
    // Without a placeholder the platform combo box would select the first item added;
    // nothing is selected until someone selects. The placeholder itself is never drawn.
    setPlaceholderText(QStringLiteral(" "));
    setItemDelegate(new ItemDelegate(this));

    QPalette listPalette = view()->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        listPalette.setColor(group, QPalette::Base, ComboColors::kDarkGrey);
        listPalette.setColor(group, QPalette::Window, ComboColors::kDarkGrey);
        listPalette.setColor(group, QPalette::Text, ComboColors::kWhite);
        listPalette.setColor(group, QPalette::Highlight, ComboColors::kRed);
        listPalette.setColor(group, QPalette::HighlightedText, ComboColors::kWhite);
    }
    view()->setPalette(listPalette);
    view()->viewport()->setAutoFillBackground(true);
    if (QWidget* container = view()->parentWidget()) {
        container->setPalette(listPalette);
        container->installEventFilter(this);
    }
    view()->viewport()->installEventFilter(this);

    connect(this, &QComboBox::currentIndexChanged, this, &CBitComboBox::OnSelChange);
}

CBitComboBox::~CBitComboBox() = default;

void CBitComboBox::AddItems(const QList<Item>& items)
{
    QList<QMap<int, QVariant>> rows;
    rows.reserve(items.size());
    for (const Item& item : items) {
        // A row is read by its name without the blank the list puts before it.
        QMap<int, QVariant> roles{{Qt::DisplayRole, item.text}, {Qt::AccessibleTextRole, item.text.trimmed()}};
        if (item.data.isValid()) roles.insert(Qt::UserRole, item.data);
        rows.append(std::move(roles));
    }
    static_cast<SortedListModel*>(model())->AppendSorted(rows);
}

int CBitComboBox::DroppedWidth() const
{
    return std::max(minDroppedWidth, width());
}

void CBitComboBox::SetDroppedWidth(int width)
{
    minDroppedWidth = width;
}

void CBitComboBox::SetArrowBitmap(const QPixmap& arrow)
{
    arrowOverride = arrow;
    RequestRepaint();
}

QFont CBitComboBox::TextFont() const
{
    QFont font(fontFace);
    font.setPointSizeF(fontSize / 10.0);
    return font;
}

int CBitComboBox::RowHeight(const QFont& font)
{
    // Text is drawn from the row's top: the row ends below the lowest pixel any glyph of the
    // font reaches, an underscore's included (in some faces it lies below the descent), with
    // one pixel to spare for smoothing at fractional scales.
    const QFontMetricsF metrics(font);
    const qreal underscoreBottom = metrics.boundingRect(QLatin1Char('_')).bottom();
    const qreal below = std::max(metrics.descent(), underscoreBottom);
    return static_cast<int>(std::ceil(metrics.ascent() + below)) + 1;
}

void CBitComboBox::RequestRepaint()
{
    update();
}

void CBitComboBox::SetLook(int newLook)
{
    look = newLook;
    RequestRepaint();
}

void CBitComboBox::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    // The arrow bitmap (drawn for the screen's density) and the font are made for this paint only.
    const qreal ratio = devicePixelRatioF();
    const QPixmap arrow =
        arrowOverride.isNull() ? LoadBitmapResource(ControlBitmaps::kComboArrow, ratio) : arrowOverride;
    // The frames are measured in the control's pixels and taken from the arrow's own pixels.
    const QSize arrowSize = arrow.deviceIndependentSize().toSize();
    const qreal arrowRatio = arrow.devicePixelRatio();
    const int frameWidth = arrowSize.width() / 3;

    // The face is composed off-screen and copied to the window in one go.
    QPixmap face(QSize(w, h) * ratio);
    face.setDevicePixelRatio(ratio);
    {
        QPainter painter(&face);
        painter.fillRect(QRect(0, 0, w, h), look == ComboLook::kNormal ? ComboColors::kDarkGrey : ComboColors::kRed);
        if (frameWidth > 0) {
            int sourceX = 0;
            if (look == ComboLook::kHot)
                sourceX = arrowSize.width() / 3;
            else if (look == ComboLook::kPressed)
                sourceX = (2 * arrowSize.width()) / 3;
            painter.save();
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawPixmap(
                QRectF(w - ComboFace::kArrowFromRight, ComboFace::kArrowTop, frameWidth, arrowSize.height()), arrow,
                QRectF(sourceX * arrowRatio, 0, frameWidth * arrowRatio, arrow.height()));
            painter.restore();
        }
        // One space, then the selected item's text, cut short of the arrow.
        painter.setFont(TextFont());
        painter.setPen(ComboColors::kWhite);
        painter.drawText(QRect(0, 0, w - ComboFace::kTextCutFromRight, h),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QLatin1Char(' ') + currentText());
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, face);
}

void CBitComboBox::mouseMoveEvent(QMouseEvent* e)
{
    if (!tracking) {
        // A leave notification can be had only while the pointer is over the control.
        tracking = rect().contains(e->position().toPoint());
        SetLook(ComboLook::kHot);
    }
    QComboBox::mouseMoveEvent(e);
}

void CBitComboBox::leaveEvent(QEvent*)
{
    // While the list is down it holds the mouse, as the control's capture would: the face
    // keeps its look until the list closes.
    if (ListIsDown()) return;
    SetLook(ComboLook::kNormal);
    tracking = false;
}

bool CBitComboBox::ListIsDown() const
{
    return listWnd && listWnd->window() != window() && listWnd->window()->isVisible();
}

void CBitComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // After Qt has read the row that Enter or a click chose, which it does once the list is
    // hidden.
    QTimer::singleShot(0, this, &CBitComboBox::ForgetListFocus);
    // The pointer may have left while the list was down.
    const QPoint pointer = pointerSeenByList ? pointerOnList : QCursor::pos();
    pointerSeenByList = false;
    if (!rect().contains(mapFromGlobal(pointer))) {
        SetLook(ComboLook::kNormal);
        tracking = false;
    }
}

void CBitComboBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) SetLook(ComboLook::kPressed);
    QComboBox::mousePressEvent(e);
}

void CBitComboBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) SetLook(ComboLook::kHot);
    QComboBox::mouseReleaseEvent(e);
}

bool CBitComboBox::eventFilter(QObject* watched, QEvent* e)
{
    // Once the list is down it takes the mouse: the release that ends a press on the
    // control arrives there, and still brings the hot look back. Where the pointer is
    // seen last decides the look when the list closes.
    switch (e->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && look == ComboLook::kPressed)
            SetLook(ComboLook::kHot);
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        pointerOnList = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        pointerSeenByList = true;
        break;
    default: break;
    }
    return QComboBox::eventFilter(watched, e);
}

void CBitComboBox::focusOutEvent(QFocusEvent*)
{
    // Swallowed: losing the focus changes nothing and is not passed on.
}

void CBitComboBox::showPopup()
{
    OnDropDown();
    pointerSeenByList = false;
    // The list becomes known the first time it is dropped down.
    if (!listWnd) listWnd = view();
    QComboBox::showPopup();
    // With nothing chosen yet the first row is the highlighted one: Down then goes to the
    // second, Enter chooses the first, and a screen reader reads a row.
    if (currentIndex() < 0 && count() > 0) view()->setCurrentIndex(model()->index(0, modelColumn(), rootModelIndex()));
    QWidget* popup = view()->window();
    if (popup != window() && popup->isVisible() && popup->width() != DroppedWidth())
        popup->resize(DroppedWidth(), popup->height());
}

void CBitComboBox::OnDropDown()
{
    // Measured in the control's own font (not the font the items are drawn in): the widest
    // item plus one average character, two edges and a scroll bar.
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)) + metrics.averageCharWidth());
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int needed = widest + 2 * edge + scrollBar;
    if (DroppedWidth() < needed) SetDroppedWidth(needed);
}

void CBitComboBox::OnSelChange(int index)
{
    // The list's selected row is the chosen item also while the list is closed: assistive
    // technology reads the choice from it.
    if (QItemSelectionModel* selection = view()->selectionModel()) {
        if (index >= 0 && index < count())
            selection->setCurrentIndex(model()->index(index, modelColumn(), rootModelIndex()),
                                       QItemSelectionModel::ClearAndSelect);
        else
            selection->clear();
    }
    ForgetListFocus();
    if (index >= 0 && index < count()) RequestRepaint();
}

void CBitComboBox::ForgetListFocus()
{
    // A closed list has no current row: assistive technology takes a list's current row
    // for a focused object, and would find it beside the control that has the focus. The
    // chosen row stays selected; opening the list makes it current again (showPopup).
    if (view()->isVisible()) return;
    if (QItemSelectionModel* selection = view()->selectionModel())
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
