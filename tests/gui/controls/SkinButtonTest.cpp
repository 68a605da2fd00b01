// The skin button driven with real mouse and key events in an offscreen window: its kinds,
// check state and radio group, pressing, dragging, releasing, double clicks, the space bar,
// hover, focus loss and the faces it draws.
#include "tests/gui/controls/ControlTestSupport.h"
#include "ui/controls/Bitmaps.h"
#include "ui/controls/CxSkinButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace controls_test;

namespace {

// Checks the skin button from three sides: the state it reports, the clicked signals it emits and
// the pixels it paints. The skins are plain fills in three different colours, so reading a single
// pixel tells which face was drawn. A test makes its buttons in a fresh host window, sends mouse
// events through that window or key events to the button, and compares after each step. Unchecking
// the other radios of a group goes through the event queue, so tests that depend on it run the
// queue or wait first.
const QSize kFace(60, 30);
const QColor kNormal(0, 0, 200);
const QColor kPressed(200, 0, 0);
const QColor kHover(0, 200, 0);
const QPoint kInside(5, 5);  // a face pixel clear of any caption

// The fill expected where there is no face bitmap. It reads the Active colour group on purpose,
// because a disabled button is compared with the same colour.
QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

class SkinButtonTest : public ::testing::Test {
protected:
    // A skinned button of the given template style at `geometry` in the host window.
    CxSkinButton* Make(std::uint32_t style, QRect geometry = QRect(10, 10, 60, 30))
    {
        // The host window owns the button as its parent, so tests need not delete it.
        auto* button = new CxSkinButton(&host.window);
        button->Attach(style);
        // The faces are passed in the order normal, pressed, hover. They have the size of the
        // default geometry, so they cover the whole button.
        button->LoadSkin(Solid(kFace, kNormal), Solid(kFace, kPressed), Solid(kFace, kHover));
        button->setGeometry(geometry);
        button->show();
        return button;
    }

    // Grabs the button anew on every call, so the answer reflects its state at that moment.
    QColor Face(CxSkinButton* button) { return PixelAt(button, kInside); }

    Host host;
};

// The kind depends on the button type within the style, not on the whole value: the last two rows
// carry window style bits as well and still give radio and check box. Only the auto variants and
// owner-draw can hold a check; the plain check box and plain radio styles act as push buttons.
TEST_F(SkinButtonTest, KindFollowsTheTemplateStyle)
{
    struct Case {
        std::uint32_t style;
        SkinButtonKind kind;
    };
    const Case cases[] = {
        {ButtonStyle::kPushButton, SkinButtonKind::Push},
        {ButtonStyle::kDefPushButton, SkinButtonKind::Push},
        {ButtonStyle::kCheckBox, SkinButtonKind::Push},
        {ButtonStyle::kAutoCheckBox, SkinButtonKind::CheckBox},
        {ButtonStyle::kRadioButton, SkinButtonKind::Push},
        {ButtonStyle::kAutoRadioButton, SkinButtonKind::Radio},
        {ButtonStyle::kOwnerDraw, SkinButtonKind::CheckBox},
        {0x50010009u, SkinButtonKind::Radio},     // child, visible, tab stop, auto radio
        {0x5001000Bu, SkinButtonKind::CheckBox},  // child, visible, tab stop, owner-draw
    };
    for (const Case& c : cases) {
        CxSkinButton button;
        button.Attach(c.style);
        EXPECT_EQ(button.Kind(), c.kind) << "style " << std::hex << c.style;
        // After Attach the style bits read owner-draw for every row, so the type that was asked
        // for has to be taken from Kind().
        EXPECT_EQ(button.ButtonStyleBits() & ButtonStyle::kOwnerDraw, ButtonStyle::kOwnerDraw);
        EXPECT_EQ(button.GetCheck(), 0);
    }
}

TEST_F(SkinButtonTest, CheckingARadioUnchecksItsSiblingsOnlyOnceTheQueueHasRun)
{
    CxSkinButton* support = Make(ButtonStyle::kAutoRadioButton, QRect(10, 10, 60, 30));
    CxSkinButton* firmware = Make(ButtonStyle::kAutoRadioButton, QRect(10, 50, 60, 30));
    CxSkinButton* checkBox = Make(ButtonStyle::kOwnerDraw, QRect(10, 90, 60, 30));
    // Lives on the stack and is destroyed before the host, taking its child button with it. It is
    // there to give that button a different parent from the others.
    QWidget otherParent(&host.window);
    auto* elsewhere = new CxSkinButton(&otherParent);
    elsewhere->Attach(ButtonStyle::kAutoRadioButton);

    firmware->SetCheck(true);
    checkBox->SetCheck(true);
    elsewhere->SetCheck(true);
    // Delivers the messages posted by the checks above, so that the uncheck seen later can only
    // come from support.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(firmware->GetCheck(), 1);

    support->SetCheck(true);
    // The uncheck is posted, not sent: the sibling still answers checked.
    EXPECT_EQ(support->GetCheck(), 1);
    EXPECT_EQ(firmware->GetCheck(), 1);

    // Waiting runs the event loop, which delivers the posted uncheck.
    ASSERT_TRUE(WaitFor([&] { return firmware->GetCheck() == 0; }));
    EXPECT_EQ(support->GetCheck(), 1);
    EXPECT_EQ(Face(support), kPressed);
    EXPECT_EQ(Face(firmware), kNormal);
    // Only radio-kind skin buttons of the same parent belong to the group.
    EXPECT_EQ(checkBox->GetCheck(), 1);
    EXPECT_EQ(elsewhere->GetCheck(), 1);
}

TEST_F(SkinButtonTest, UncheckingARadioChangesOnlyThatControl)
{
    CxSkinButton* a = Make(ButtonStyle::kAutoRadioButton, QRect(10, 10, 60, 30));
    CxSkinButton* b = Make(ButtonStyle::kAutoRadioButton, QRect(10, 50, 60, 30));
    a->SetCheck(true);
    // Empties the queue before b is touched, so the message that a's check posted cannot be mixed
    // up with an effect of b.
    QCoreApplication::sendPostedEvents();
    b->SetCheck(false);
    // If unchecking also posted a message to the group, it would arrive here and clear a.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(a->GetCheck(), 1);
    EXPECT_EQ(b->GetCheck(), 0);
}

// Tries the three ways a check could be set: by call, by mouse and by space bar. The click count
// is cumulative, 1 after the mouse and 2 after the key, which shows that the input did arrive
// although the check stayed 0.
TEST_F(SkinButtonTest, PushKindIsNeverChecked)
{
    CxSkinButton* push = Make(ButtonStyle::kPushButton);
    QSignalSpy clicks(push, &QAbstractButton::clicked);
    push->SetCheck(true);
    EXPECT_EQ(push->GetCheck(), 0);
    Click(push, kInside);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(push->GetCheck(), 0);
    QTest::keyClick(push, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(push->GetCheck(), 0);
    EXPECT_EQ(Face(push), kNormal);
}

TEST_F(SkinButtonTest, ClickTogglesACheckBoxBeforeTheOwnerHearsOfIt)
{
    CxSkinButton* box = Make(ButtonStyle::kOwnerDraw);
    QList<int> seen;
    // Records the check state at the moment the signal is emitted. Two clicks from unchecked give
    // 1, 0; if the toggle came after the signal, the list would be 0, 1.
    QObject::connect(box, &QAbstractButton::clicked, [&] { seen.append(box->GetCheck()); });
    Click(box, kInside);
    Click(box, kInside);
    EXPECT_EQ(seen, (QList<int>{1, 0}));
}

TEST_F(SkinButtonTest, RadioClickChecksItAndUnchecksTheOther)
{
    CxSkinButton* a = Make(ButtonStyle::kAutoRadioButton, QRect(10, 10, 60, 30));
    CxSkinButton* b = Make(ButtonStyle::kAutoRadioButton, QRect(10, 50, 60, 30));
    a->SetCheck(true);
    QCoreApplication::sendPostedEvents();
    Click(b, kInside);
    ASSERT_TRUE(WaitFor([&] { return a->GetCheck() == 0; }));
    EXPECT_EQ(b->GetCheck(), 1);
    // Clicking a checked radio again keeps it checked.
    Click(b, kInside);
    EXPECT_EQ(b->GetCheck(), 1);
}

// The second press of a double click reaches a widget as a double-click event instead of a press.
// The button has to treat it as a normal press, so the check goes 0, 1, 0 and the owner hears two
// clicks.
TEST_F(SkinButtonTest, DoubleClickTogglesTwiceWithTwoClicks)
{
    CxSkinButton* box = Make(ButtonStyle::kOwnerDraw);
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    QList<int> seen;
    QObject::connect(box, &QAbstractButton::clicked, [&] { seen.append(box->GetCheck()); });
    DoubleClick(box, kInside);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(seen, (QList<int>{1, 0}));
    EXPECT_EQ(box->GetCheck(), 0);
    EXPECT_FALSE(box->IsPressing());
}

// Separates two states: IsPressing() lasts as long as the mouse button is held, while isDown()
// also needs the pointer to be over the control. The pushed face follows isDown().
TEST_F(SkinButtonTest, DraggingOffAndBackOnFollowsThePointer)
{
    CxSkinButton* box = Make(ButtonStyle::kOwnerDraw);
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    Press(box, kInside);
    EXPECT_TRUE(box->IsPressing());
    EXPECT_TRUE(box->isDown());
    EXPECT_EQ(Face(box), kPressed);

    // The window keeps sending moves to the button while the mouse button is held, so it learns
    // that the pointer has left it.
    Move(&host.window, host.Empty());
    EXPECT_FALSE(box->isDown());
    EXPECT_TRUE(box->IsPressing());
    EXPECT_EQ(Face(box), kNormal);

    Move(box, kInside);
    EXPECT_TRUE(box->isDown());
    EXPECT_EQ(Face(box), kPressed);

    Release(box, kInside);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(box->GetCheck(), 1);
    EXPECT_FALSE(box->IsPressing());
}

TEST_F(SkinButtonTest, ReleasingOutsideSendsNoClickAndKeepsTheCheckState)
{
    for (std::uint32_t style : {ButtonStyle::kOwnerDraw, ButtonStyle::kAutoRadioButton}) {
        CxSkinButton* button = Make(style);
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        Press(button, kInside);
        Move(&host.window, host.Empty());
        Release(&host.window, host.Empty());
        EXPECT_EQ(clicks.count(), 0);
        EXPECT_EQ(button->GetCheck(), 0);
        EXPECT_FALSE(button->IsPressing());
        EXPECT_FALSE(button->isDown());
        // The next round makes its button at the same place, where this one would otherwise still
        // lie.
        delete button;
    }
}

// While dragging, being inside the button's rectangle is not enough: the button itself must be the
// widget under the pointer.
TEST_F(SkinButtonTest, ACoveringSiblingIsNotTheControl)
{
    CxSkinButton* box = Make(ButtonStyle::kOwnerDraw);
    auto* cover = new QWidget(&host.window);
    cover->setGeometry(40, 10, 40, 30);  // covers the button's right part
    cover->show();
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    Press(box, kInside);
    // Point (45, 15) is inside the 60 x 30 button, but in the window it is (55, 25), which the
    // cover occupies (x 40 to 79, y 10 to 39). A plain rectangle test would wrongly leave the
    // button down.
    Move(box, QPoint(45, 15));
    EXPECT_FALSE(box->isDown());
    Release(box, QPoint(45, 15));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(box->GetCheck(), 0);
}

// With the keyboard the check and the signal come apart: key down changes the check, key up emits
// clicked. An owner that reads the state in its clicked handler still sees the new value.
TEST_F(SkinButtonTest, SpaceBarChecksARadioAtKeyDownAndClicksAtKeyUp)
{
    CxSkinButton* a = Make(ButtonStyle::kAutoRadioButton, QRect(10, 10, 60, 30));
    CxSkinButton* b = Make(ButtonStyle::kAutoRadioButton, QRect(10, 50, 60, 30));
    a->SetCheck(true);
    QCoreApplication::sendPostedEvents();
    // Only the focus moves here; b becomes checked by the key press below.
    b->setFocus();
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    QTest::keyPress(b, Qt::Key_Space);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_TRUE(WaitFor([&] { return a->GetCheck() == 0; }));
}

// Auto-repeat sends further key-downs without a key-up, and each toggles the check: 1 after the
// first, then 0, 1, 0 for the three repeats. The single key-up gives a single click.
TEST_F(SkinButtonTest, HeldSpaceBarTogglesACheckBoxOnEveryRepeat)
{
    CxSkinButton* box = Make(ButtonStyle::kOwnerDraw);
    box->setFocus();
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    QTest::keyPress(box, Qt::Key_Space);
    EXPECT_EQ(box->GetCheck(), 1);
    for (int repeat = 0; repeat < 3; ++repeat) {
        // Built by hand to set the last argument, the auto-repeat flag.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCoreApplication::sendEvent(box, &again);
    }
    EXPECT_EQ(box->GetCheck(), 0);  // four key-downs
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(SkinButtonTest, HoverLookComesWithThePointerAndGoesWithPressOrLeave)
{
    CxSkinButton* button = Make(ButtonStyle::kAutoRadioButton);
    // The host has parked the pointer away from the button, so the first look is the plain one.
    EXPECT_EQ(Face(button), kNormal);
    Move(button, kInside);
    EXPECT_TRUE(button->IsHovering());
    EXPECT_EQ(Face(button), kHover);

    Move(&host.window, host.Empty());
    EXPECT_FALSE(button->IsHovering());
    EXPECT_EQ(Face(button), kNormal);

    Move(button, kInside);
    ASSERT_EQ(Face(button), kHover);
    Press(button, kInside);
    // Pressing ends the hover state although the pointer has not moved; it returns only with a
    // later move.
    EXPECT_FALSE(button->IsHovering());
    EXPECT_EQ(Face(button), kPressed);
    Release(button, kInside);
    // Now checked: the pressed face shows whether the pointer is over it or not.
    Move(button, QPoint(6, 6));
    EXPECT_TRUE(button->IsHovering());
    EXPECT_EQ(Face(button), kPressed);
}

// Only the picture falls back: with a null hover pixmap the button still reports that it is
// hovering.
TEST_F(SkinButtonTest, NoHoverFaceFallsBackToTheNormalFace)
{
    auto* button = new CxSkinButton(&host.window);
    button->Attach(ButtonStyle::kAutoRadioButton);
    button->LoadSkin(Solid(kFace, kNormal), Solid(kFace, kPressed), QPixmap());
    button->setGeometry(10, 10, 60, 30);
    button->show();
    Move(button, kInside);
    ASSERT_TRUE(button->IsHovering());
    EXPECT_EQ(Face(button), kNormal);
}

// Losing the focus cancels the hold for good, even though the mouse button is physically still
// down.
TEST_F(SkinButtonTest, LosingTheFocusWhileHeldEndsThePressWithoutAClick)
{
    CxSkinButton* box = Make(ButtonStyle::kOwnerDraw);
    auto* other = new QLineEdit(&host.window);
    other->setGeometry(100, 10, 80, 25);
    other->show();
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    Press(box, kInside);
    // The press must have given the button the focus, otherwise there would be none to lose.
    ASSERT_TRUE(box->hasFocus());
    other->setFocus();
    ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));
    EXPECT_FALSE(box->IsPressing());
    EXPECT_FALSE(box->isDown());
    // The window still routes this move and the release to the button. Neither may push it again
    // or count as a click.
    Move(box, QPoint(6, 6));
    EXPECT_FALSE(box->isDown());
    Release(box, QPoint(6, 6));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(box->GetCheck(), 0);
}

// Finds the caption by its colour, which no face uses, and compares bounding boxes between looks.
// Being pushed and being checked each shift it by one pixel right and down.
TEST_F(SkinButtonTest, CaptionIsShiftedWhenPushedOrChecked)
{
    const QColor orange(247, 148, 29);
    CxSkinButton* box = Make(ButtonStyle::kOwnerDraw);
    box->setFont(SharpFont());
    box->setText(QStringLiteral("H"));
    box->captionColor = orange;
    const QRect plain = BoundingBoxOf(Grab(box), orange);
    // Makes sure the caption was drawn at all before its box serves as the reference.
    ASSERT_FALSE(plain.isEmpty());
    box->SetCheck(true);
    EXPECT_EQ(BoundingBoxOf(Grab(box), orange), plain.translated(1, 1));
    box->SetCheck(false);
    Press(box, kInside);
    EXPECT_EQ(BoundingBoxOf(Grab(box), orange), plain.translated(1, 1));
    // With the pointer off the control it is no longer down, so the caption returns to its place
    // although the hold goes on.
    Move(&host.window, host.Empty());
    EXPECT_EQ(BoundingBoxOf(Grab(box), orange), plain);
    Release(&host.window, host.Empty());
}

TEST_F(SkinButtonTest, DisabledLooksAreTheNormalFaceWithAnEmbossedCaption)
{
    const QPalette system = QApplication::palette();
    const QColor grey = system.color(QPalette::Disabled, QPalette::Text);
    const QColor light = system.color(QPalette::Active, QPalette::Light);
    // The two copies of the caption are told apart by colour alone, so a palette in which both are
    // equal would make the test meaningless.
    ASSERT_NE(grey, light);
    CxSkinButton* box = Make(ButtonStyle::kOwnerDraw);
    box->setFont(SharpFont());
    box->setText(QStringLiteral("H"));
    box->captionColor = QColor(247, 148, 29);
    box->setEnabled(false);

    const QImage unchecked = Grab(box);
    EXPECT_EQ(unchecked.pixelColor(kInside), kNormal);
    // The grey and light copies overlap and one can hide part of the other, so the check below
    // compares only their bottom right corners, not the whole boxes.
    const QRect greyBox = BoundingBoxOf(unchecked, grey);
    const QRect lightBox = BoundingBoxOf(unchecked, light);
    ASSERT_FALSE(greyBox.isEmpty());
    ASSERT_FALSE(lightBox.isEmpty());
    // The light copy lies one pixel right of and below the grey text.
    EXPECT_EQ(lightBox.bottomRight(), greyBox.bottomRight() + QPoint(1, 1));
    // A disabled caption ignores captionColor entirely.
    EXPECT_EQ(CountOf(unchecked, box->captionColor), 0);

    box->SetCheck(true);
    const QImage checked = Grab(box);
    EXPECT_EQ(checked.pixelColor(kInside), kNormal);  // not the pressed face
    // The one pixel shift for a checked button applies to the disabled caption too, while the face
    // stays normal.
    EXPECT_EQ(BoundingBoxOf(checked, grey), greyBox.translated(1, 1));
}

// Walks one button through normal, hover, pushed, checked and disabled without ever calling
// LoadSkin; the same fill must show each time.
TEST_F(SkinButtonTest, WithoutBitmapsEveryStateIsAButtonFaceFill)
{
    auto* button = new CxSkinButton(&host.window);
    button->Attach(ButtonStyle::kOwnerDraw);
    button->setGeometry(10, 10, 60, 30);
    button->setText(QStringLiteral("0%"));
    button->show();
    // The inset is 0 as long as no skin was loaded; the tests below see 4 after LoadSkin.
    EXPECT_EQ(button->CaptionInset(), 0);
    EXPECT_EQ(Face(button), ButtonFace());  // normal
    Move(button, kInside);
    EXPECT_EQ(Face(button), ButtonFace());  // hover
    Press(button, kInside);
    EXPECT_EQ(Face(button), ButtonFace());  // pushed
    Release(button, kInside);
    EXPECT_EQ(button->GetCheck(), 1);
    EXPECT_EQ(Face(button), ButtonFace());  // checked
    button->setEnabled(false);
    EXPECT_EQ(Face(button), ButtonFace());  // disabled
    // The second half needs hovering, so the button is enabled again.
    button->setEnabled(true);

    // A hover face without a normal face still gives the fill.
    button->SetCheck(false);
    button->LoadSkin(QPixmap(), Solid(kFace, kPressed), Solid(kFace, kHover));
    // The pointer still rests on kInside from the steps above, and a move to the same point would
    // be dropped, so it first goes elsewhere.
    Move(&host.window, host.Empty());
    Move(button, kInside);
    ASSERT_TRUE(button->IsHovering());
    EXPECT_EQ(Face(button), ButtonFace());
}

// A face is neither stretched nor centred. The skin has a 3 x 2 mark in its corner, and the button
// is made wider and lower than the 60 x 30 face so that scaling or an offset would move the mark.
TEST_F(SkinButtonTest, FaceIsCopiedOneToOneFromTheTopLeft)
{
    QPixmap skin(kFace);
    skin.fill(kNormal);
    {
        // The inner block ends the painter before the pixmap is handed to LoadSkin.
        QPainter painter(&skin);
        painter.fillRect(QRect(0, 0, 3, 2), QColor(1, 2, 3));
    }
    auto* button = new CxSkinButton(&host.window);
    button->Attach(ButtonStyle::kAutoRadioButton);
    button->LoadSkin(skin, skin, skin);
    button->setGeometry(10, 10, 100, 20);  // wider and lower than the face
    button->show();
    const QImage image = Grab(button);
    // The mark covers x 0 to 2 and y 0 to 1, so (2, 1) is its last pixel and (3, 2) lies just
    // outside. Stretched to 100 x 20, it would come out about 5 wide and little more than 1 high.
    EXPECT_EQ(image.pixelColor(2, 1), QColor(1, 2, 3));
    EXPECT_EQ(image.pixelColor(3, 2), kNormal);
    // The last column of the 60 pixel wide face, on the last row of the button: the face reaches
    // this far unscaled and is cut off at the bottom.
    EXPECT_EQ(image.pixelColor(59, 19), kNormal);
    EXPECT_EQ(button->CaptionInset(), 4);
}

TEST_F(SkinButtonTest, LoadSkinFromResourceNumbers)
{
    CxSkinButton button;
    button.Attach(ButtonStyle::kOwnerDraw);
    button.LoadSkin(9990, 9991, 9992);  // no such bitmaps: empty faces, nothing reported
    EXPECT_TRUE(button.NormalImage().isNull());
    EXPECT_TRUE(button.DisabledImage().isNull());
    // Calling LoadSkin is what sets the inset, even when none of its bitmaps could be found.
    EXPECT_EQ(button.CaptionInset(), 4);

    ASSERT_TRUE(QFile::exists(BitmapResourcePath(179))) << "the program's bitmaps are compiled in";
    button.LoadSkin(179, 179, 179);
    // Loads the same resource directly through Qt as the reference. The comparison is made on
    // QImage, which compares pixel contents; QPixmap has no such operator.
    const QImage bitmap = QPixmap(BitmapResourcePath(179)).toImage();
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(button.NormalImage().toImage(), bitmap);
    // LoadSkin takes no number for the disabled face; it shows the same picture as the normal one.
    EXPECT_EQ(button.DisabledImage().toImage(), bitmap);
    EXPECT_EQ(button.PressedImage().toImage(), bitmap);
}

}  // namespace
