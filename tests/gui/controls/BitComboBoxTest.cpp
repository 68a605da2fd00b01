// The bitmap combo box in an offscreen window: its face in each look (from grabbed pixels),
// the face text, the dark drop-down list, widening of the list, repaints on selection
// changes, focus loss and the sorted order of its items.
#include "tests/gui/controls/ControlTestSupport.h"
#include "ui/controls/CBitComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace controls_test;

namespace {

const QColor kDarkGrey(58, 58, 58);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
// Arrow frames made for the tests: three 21 x 20 frames in colours found nowhere else.
const QColor kFrameColour[3] = {QColor(10, 200, 10), QColor(10, 10, 200), QColor(200, 200, 10)};

QPixmap TestArrow()
{
    QPixmap arrow(63, 20);
    QPainter painter(&arrow);
    for (int frame = 0; frame < 3; ++frame) painter.fillRect(QRect(frame * 21, 0, 21, 20), kFrameColour[frame]);
    return arrow;
}

// Counts the repaints the control asks for itself.
class CountingCombo : public CBitComboBox {
public:
    using CBitComboBox::CBitComboBox;
    int repaintRequests = 0;

protected:
    void RequestRepaint() override
    {
        ++repaintRequests;
        CBitComboBox::RequestRepaint();
    }
};

// Bounding box of the text's bright pixels (smoothed edges included), which no arrow frame has.
QRect BrightBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 120 && c.green() > 120 && c.blue() > 120) box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

class BitComboBoxTest : public ::testing::Test {
protected:
    BitComboBoxTest()
    {
        combo = new CountingCombo(&host.window);
        combo->fontSize = 85;
        combo->SetArrowBitmap(TestArrow());
        combo->setGeometry(10, 10, 230, 20);
        combo->show();
    }
    ~BitComboBoxTest() override
    {
        if (combo->view()->isVisible()) combo->hidePopup();
    }

    // Face colour left of the text, arrow colour in the middle of the arrow frame.
    QColor FaceColour() { return PixelAt(combo, QPoint(combo->width() - 30, 17)); }
    QColor ArrowColour() { return PixelAt(combo, QPoint(combo->width() - 23 + 10, 10)); }

    Host host;
    CountingCombo* combo = nullptr;
};

TEST_F(BitComboBoxTest, FaceColourAndArrowFrameFollowTheLook)
{
    EXPECT_EQ(combo->Look(), ComboLook::kNormal);
    EXPECT_EQ(FaceColour(), kDarkGrey);
    EXPECT_EQ(ArrowColour(), kFrameColour[0]);
    // The arrow frame stands at x = right - 23, y = top + 2.
    const QImage face = Grab(combo);
    EXPECT_EQ(face.pixelColor(combo->width() - 24, 10), kDarkGrey);
    EXPECT_EQ(face.pixelColor(combo->width() - 23, 2), kFrameColour[0]);
    EXPECT_EQ(face.pixelColor(combo->width() - 23, 1), kDarkGrey);
    EXPECT_EQ(face.pixelColor(combo->width() - 3, 10), kFrameColour[0]);
    EXPECT_EQ(face.pixelColor(combo->width() - 2, 10), kDarkGrey);

    Move(combo, QPoint(20, 10));  // pointer enters
    EXPECT_EQ(combo->Look(), ComboLook::kHot);
    EXPECT_TRUE(combo->IsTracking());
    EXPECT_EQ(FaceColour(), kRed);
    EXPECT_EQ(ArrowColour(), kFrameColour[1]);

    Move(&host.window, host.Empty());  // pointer leaves
    EXPECT_EQ(combo->Look(), ComboLook::kNormal);
    EXPECT_FALSE(combo->IsTracking());
    EXPECT_EQ(FaceColour(), kDarkGrey);
    EXPECT_EQ(ArrowColour(), kFrameColour[0]);

    Move(combo, QPoint(20, 10));
    Press(combo, QPoint(20, 10));  // button down (the list drops down)
    EXPECT_EQ(combo->Look(), ComboLook::kPressed);
    EXPECT_EQ(FaceColour(), kRed);
    EXPECT_EQ(ArrowColour(), kFrameColour[2]);

    Release(combo, QPoint(20, 10));  // button up
    EXPECT_EQ(combo->Look(), ComboLook::kHot);
    EXPECT_EQ(FaceColour(), kRed);
    EXPECT_EQ(ArrowColour(), kFrameColour[1]);
}

TEST_F(BitComboBoxTest, ListDropsBelowTheFaceAndThePressedLookStaysWhileItIsDown)
{
    combo->addItem(QStringLiteral("Alpha"));
    combo->addItem(QStringLiteral("Beta"));
    combo->setCurrentIndex(1);
    Move(combo, QPoint(20, 10));
    Press(combo, QPoint(20, 10));
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    EXPECT_GE(popup->geometry().top(), combo->mapToGlobal(QPoint(0, combo->height())).y() - 1);
    EXPECT_EQ(combo->Look(), ComboLook::kPressed);
    EXPECT_EQ(FaceColour(), kRed);
    EXPECT_EQ(ArrowColour(), kFrameColour[2]);
    Release(combo, QPoint(20, 10));
    EXPECT_EQ(combo->Look(), ComboLook::kHot);
    EXPECT_EQ(ArrowColour(), kFrameColour[1]);
}

TEST_F(BitComboBoxTest, ClosingTheListDecidesTheLookByWhereThePointerIs)
{
    combo->addItem(QStringLiteral("Alpha"));
    combo->addItem(QStringLiteral("Beta"));
    QWidget* popup = combo->view()->window();

    // Closed from the keyboard with the pointer still on the face: hot.
    Move(combo, QPoint(20, 10));
    Press(combo, QPoint(20, 10));
    Release(combo, QPoint(20, 10));
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    QTest::keyClick(popup, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(combo->Look(), ComboLook::kHot);
    EXPECT_EQ(FaceColour(), kRed);

    // Closed by a click elsewhere: the pointer has left, normal. (Its press comes a
    // double-click interval after the first one's, or the system may make it a double click.)
    QTest::qWait(QApplication::doubleClickInterval());
    Press(combo, QPoint(20, 10));
    Release(combo, QPoint(20, 10));
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    QTest::qWait(QApplication::doubleClickInterval());  // a later click is not a double click
    Click(&host.window, host.Empty());
    ASSERT_TRUE(WaitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(combo->Look(), ComboLook::kNormal);
    EXPECT_EQ(FaceColour(), kDarkGrey);
    EXPECT_EQ(ArrowColour(), kFrameColour[0]);
}

TEST_F(BitComboBoxTest, DisabledControlPaintsTheNormalFace)
{
    combo->addItem(QStringLiteral("ESC_V1.0"));
    combo->setCurrentIndex(0);
    const QImage enabled = Grab(combo);
    combo->setEnabled(false);
    EXPECT_EQ(Grab(combo), enabled);
}

TEST_F(BitComboBoxTest, WithoutASelectionTheFaceShowsOnlyTheArrow)
{
    combo->addItem(QStringLiteral("ESC_V1.0"));
    combo->addItem(QStringLiteral("ESC_V2.0"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(CountOf(Grab(combo), kWhite), 0);
}

TEST_F(BitComboBoxTest, FaceTextStartsWithASpaceAndIsCutShortOfTheArrow)
{
    combo->addItem(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    combo->addItem(QStringLiteral("Short"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Short")));
    const QRect shortText = BrightBox(Grab(combo));
    ASSERT_FALSE(shortText.isEmpty());
    // One space before the text: nothing white in the first pixel columns, text at the top.
    const int space = QFontMetrics(combo->TextFont()).horizontalAdvance(QLatin1Char(' '));
    EXPECT_GE(shortText.left(), space - 1);
    EXPECT_LT(shortText.top(), combo->height() / 2);

    combo->setCurrentIndex(combo->findText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")));
    const QRect longText = BrightBox(Grab(combo));
    // Cut at right - 18: over the arrow's first 5 columns, never beyond; one line only.
    EXPECT_LT(longText.right(), combo->width() - 18);
    EXPECT_GE(longText.right(), combo->width() - 23);
    EXPECT_LE(longText.bottom(), QFontMetrics(combo->TextFont()).height());
}

TEST_F(BitComboBoxTest, KeyboardSelectionRepaintsTheFaceButNoSelectionDoesNot)
{
    combo->addItem(QStringLiteral("Alpha"));
    combo->addItem(QStringLiteral("Beta"));
    combo->setFocus();
    ASSERT_TRUE(WaitFor([&] { return combo->hasFocus(); }));
    const QImage before = Grab(combo);
    combo->repaintRequests = 0;
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->repaintRequests, 1);
    EXPECT_NE(Grab(combo), before);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(combo->repaintRequests, 2);

    combo->setCurrentIndex(-1);
    EXPECT_EQ(combo->repaintRequests, 2);
    combo->clear();
    EXPECT_EQ(combo->repaintRequests, 2);
}

TEST_F(BitComboBoxTest, LosingTheFocusIsSwallowed)
{
    auto* other = new QLineEdit(&host.window);
    other->setGeometry(10, 100, 100, 25);
    other->show();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    combo->installEventFilter(&counter);
    // Gaining the focus repaints; wait for that paint before the focus goes.
    combo->setFocus();
    ASSERT_TRUE(WaitFor([&] { return combo->hasFocus() && counter.paints > 0; }));
    counter.paints = 0;
    combo->repaintRequests = 0;
    other->setFocus();
    ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));
    // A control that is told of the focus loss repaints itself; this one is not told.
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(combo->repaintRequests, 0);
    combo->removeEventFilter(&counter);
}

TEST_F(BitComboBoxTest, ItemsAreKeptInSortedOrder)
{
    struct Case {
        QStringList added;
        QStringList expected;
    };
    const Case cases[] = {
        {{"ESC_V3.1", "ESC_V1.0", "ESC_V2.5"}, {"ESC_V1.0", "ESC_V2.5", "ESC_V3.1"}},
        // Case is ignored; equal texts keep the order they were added in.
        {{"b", "A", "a", "B"}, {"A", "a", "b", "B"}},
        {{"esc_v2", "ESC_V10", "Esc_V1"}, {"Esc_V1", "ESC_V10", "esc_v2"}},
        // Punctuation before digits before letters.
        {{"a", "1", "_"}, {"_", "1", "a"}},
        {{"abc", "ab", "a"}, {"a", "ab", "abc"}},
    };
    for (const Case& c : cases) {
        combo->clear();
        for (const QString& text : c.added) combo->addItem(text);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
        EXPECT_EQ(items, c.expected) << c.added.join(',').toStdString();
        EXPECT_EQ(combo->currentIndex(), -1);
    }

    // The selection stays on its item when another one is sorted in before it.
    combo->clear();
    combo->addItem(QStringLiteral("M"));
    combo->setCurrentIndex(0);
    combo->addItem(QStringLiteral("A"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("M"));
    EXPECT_EQ(combo->currentIndex(), 1);
}

// Many items added at once land exactly where adding them one by one puts them: a few
// hundred names mixing case, digits, punctuation, accented letters and bytes that are not
// UTF-8 (shown as replacement characters, so different names can show the same text),
// added to an empty list and to one that already holds items, one of them selected. The
// list is sorted once: no row is moved on its own.
TEST_F(BitComboBoxTest, ItemsAddedAtOnceTakeTheOrderOfAddingThemOneByOne)
{
    const std::vector<std::string> pieces = {"a",        "A",        "b",        "B",    "z",    "Z",   "0",
                                             "1",        "9",        "_",        "-",    ".",    " ",   "~",
                                             "\xc3\xa9", "\xc3\x89", "\xc3\x9f", "\xe9", "\xff", "\xc3"};
    std::mt19937 random(15);
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) {
        std::string name = " ";
        const int length = 1 + static_cast<int>(random() % 6);
        for (int j = 0; j < length; ++j) name += pieces[random() % pieces.size()];
        names.push_back(name);
    }
    auto rowsOf = [](QComboBox& box) {
        std::vector<std::pair<QString, QByteArray>> rows;
        for (int i = 0; i < box.count(); ++i) rows.emplace_back(box.itemText(i), box.itemData(i).toByteArray());
        return rows;
    };
    auto bytesOf = [](const std::string& name) { return QByteArray(name.data(), static_cast<qsizetype>(name.size())); };

    for (const std::size_t before : {std::size_t{0}, std::size_t{25}}) {
        SCOPED_TRACE(before);
        CBitComboBox oneByOne(&host.window);
        CBitComboBox atOnce(&host.window);
        for (std::size_t i = 0; i < before; ++i) {
            oneByOne.addItem(QString::fromStdString(names[i]), bytesOf(names[i]));
            atOnce.addItem(QString::fromStdString(names[i]), bytesOf(names[i]));
        }
        if (before > 0) {
            oneByOne.setCurrentIndex(static_cast<int>(before / 2));
            atOnce.setCurrentIndex(static_cast<int>(before / 2));
        }
        QList<CBitComboBox::Item> items;
        for (std::size_t i = before; i < names.size(); ++i) {
            oneByOne.addItem(QString::fromStdString(names[i]), bytesOf(names[i]));
            items.append({QString::fromStdString(names[i]), bytesOf(names[i])});
        }
        int moved = 0;
        QObject::connect(atOnce.model(), &QAbstractItemModel::rowsMoved, [&] { ++moved; });
        atOnce.AddItems(items);

        EXPECT_EQ(rowsOf(atOnce), rowsOf(oneByOne));
        EXPECT_EQ(moved, 0);
        EXPECT_EQ(atOnce.currentIndex(), oneByOne.currentIndex());
        EXPECT_EQ(atOnce.currentData().toByteArray(), oneByOne.currentData().toByteArray());
        if (before == 0) {
            EXPECT_EQ(atOnce.currentIndex(), -1);
        }
    }

    // The rules themselves, at once: case ignored, punctuation before digits before letters,
    // equal texts (also different bytes shown alike) in the order given.
    CBitComboBox combo(&host.window);
    const std::vector<std::string> given = {" b", " \xc3\xa9", " A",        " \xff", " a",
                                            " B", " 1",        " \xc3\x89", " _x",   " \xe9"};
    const std::vector<std::string> expected = {" _x", " \xff", " \xe9", " 1",        " A",
                                               " a",  " b",    " B",    " \xc3\xa9", " \xc3\x89"};
    QList<CBitComboBox::Item> items;
    for (const std::string& name : given) items.append({QString::fromStdString(name), bytesOf(name)});
    combo.AddItems(items);
    ASSERT_EQ(combo.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_EQ(combo.itemData(i).toByteArray(), bytesOf(expected[static_cast<std::size_t>(i)])) << i;
        EXPECT_EQ(combo.itemText(i), QString::fromStdString(expected[static_cast<std::size_t>(i)])) << i;
    }
}

TEST_F(BitComboBoxTest, ListIsWidenedOnDropDownAndNeverNarrowed)
{
    combo->setGeometry(10, 10, 120, 20);
    combo->addItem(QStringLiteral("a"));
    combo->showPopup();
    QWidget* popup = combo->view()->window();
    ASSERT_NE(popup, combo->window());
    EXPECT_EQ(combo->ListWnd(), combo->view());
    EXPECT_EQ(combo->DroppedWidth(), 120);  // all items narrower: unchanged
    EXPECT_EQ(popup->width(), 120);
    combo->hidePopup();
    ASSERT_TRUE(WaitFor([&] { return !popup->isVisible(); }));

    const QString wide = QStringLiteral("ESC_FIRMWARE_WITH_A_VERY_LONG_NAME_V12.34");
    combo->addItem(wide);
    const QFontMetrics metrics(combo->font());
    const int expected = metrics.horizontalAdvance(wide) + metrics.averageCharWidth() +
                         2 * combo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, combo) +
                         combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
    ASSERT_GT(expected, 120);
    combo->showPopup();
    EXPECT_EQ(combo->DroppedWidth(), expected);
    EXPECT_EQ(popup->width(), expected);
    combo->hidePopup();
    ASSERT_TRUE(WaitFor([&] { return !popup->isVisible(); }));

    combo->removeItem(combo->findText(wide));
    combo->showPopup();
    EXPECT_EQ(combo->DroppedWidth(), expected);
    EXPECT_EQ(popup->width(), expected);
}

TEST_F(BitComboBoxTest, DropDownListIsDarkWithARedSelectedItem)
{
    QAbstractItemView* list = combo->view();

    combo->addItem(QStringLiteral("Alpha"));
    combo->addItem(QStringLiteral("Beta"));
    combo->addItem(QStringLiteral("Gamma"));
    combo->setCurrentIndex(1);
    combo->showPopup();
    ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }));
    const QImage items = Grab(list->viewport());
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    EXPECT_EQ(items.pixelColor(first.right() - 2, first.center().y()), kDarkGrey);
    EXPECT_EQ(items.pixelColor(second.right() - 2, second.center().y()), kRed);
    EXPECT_FALSE(BrightBox(items.copy(first)).isEmpty());  // white item texts
    EXPECT_FALSE(BrightBox(items.copy(second)).isEmpty());

    // With no items left, the list is a plain dark grey area.
    combo->clear();
    const QImage empty = Grab(list->viewport());
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(BoundingBoxOf(empty, kDarkGrey), empty.rect());
}

}  // namespace

// A name's underscore is drawn inside its own row: below the baseline, under the gap
// between "Rapid" and "V2.0", there are text pixels, and the next row does not cover them.
// The control's own font is smaller than the items' (as on the firmware page), so the
// platform's default row would be too low for the items' text.
TEST_F(BitComboBoxTest, OpenListRowsHoldTheUnderscoresOfTheirNames)
{
    QFont small = combo->font();
    small.setPixelSize(9);
    combo->setFont(small);
    QAbstractItemView* list = combo->view();
    for (const char* name : {"Rapid_V2.0", "Rapid V2.0", "Zeta_V1.0"}) combo->addItem(QString::fromLatin1(name));
    combo->showPopup();
    ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }));
    const QImage items = Grab(list->viewport());

    const QFontMetrics metrics(combo->TextFont());
    const int gapLeft = metrics.horizontalAdvance(QStringLiteral("Rapid")) + 1;
    const int gapRight = metrics.horizontalAdvance(QStringLiteral("Rapid_")) - 1;
    ASSERT_LT(gapLeft, gapRight);
    struct Row {
        const char* name;
        bool underscore;
    };
    for (const Row& row : {Row{"Rapid_V2.0", true}, Row{"Rapid V2.0", false}}) {
        const int index = combo->findText(QString::fromLatin1(row.name));
        ASSERT_GE(index, 0);
        const QRect rect = list->visualRect(list->model()->index(index, 0));
        EXPECT_GE(rect.height(), CBitComboBox::RowHeight(combo->TextFont())) << row.name;
        // Below the baseline, inside the row, between the glyphs beside the underscore.
        const QRect gap(QPoint(rect.left() + gapLeft, rect.top() + metrics.ascent() + 1),
                        QPoint(rect.left() + gapRight, rect.bottom()));
        EXPECT_EQ(!BrightBox(items.copy(gap)).isEmpty(), row.underscore) << row.name;
    }
}
