// The practice device (Device > Practice with a simulated ESC / program card): the window
// walked through it from the keyboard alone, to a Finished and, with the failure armed, to
// a Failed; what says that it is simulated; and that the real link gets no byte meanwhile.
#include "gui/app/AppFixture.h"

#include <QApplication>
#include <QMenu>

#include "app/AppIds.h"

using namespace FirmwarePageIds;
using namespace AppIds;
using namespace MainWindowIds;

namespace {

class PracticeTest : public AppTest {
protected:
    void StartActive(SimDevice device)
    {
        Start(device);
        QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [this] { ++ended_; });
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focus() ? Focus() : &W(), key, modifiers);
        QCoreApplication::processEvents();
    }
    // Alt+D, then the item's access letter.
    void DeviceMenuItem(Qt::Key letter)
    {
        Key(Qt::Key_D, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, letter);
        QCoreApplication::processEvents();
    }
    bool TabTo(QWidget* target)
    {
        for (int i = 0; i < 20 && Focus() != target; ++i) Key(Qt::Key_Tab);
        return Focus() == target;
    }
    QString Tip(int lamp) { return W().control(lamp)->toolTip(); }
    // Space on the focused start area, then the ticks that start the update; waits for its end.
    void StartUpdateWithSpace()
    {
        const int before = ended_;
        Key(Qt::Key_Space);
        Tick();
        ASSERT_TRUE(W().IsUpdateRunning());
        ASSERT_TRUE(WaitFor([&] { return ended_ > before; }));
    }

    int ended_ = 0;
};

TEST_F(PracticeTest, TheSimulatedEscFinishesAndFailsFromTheKeyboardAndTheRealLinkGetsNothing)
{
    StartActive(SimDevice::Esc);
    // The real link first, as a user with an adapter would have it: Device, Esc.
    DeviceMenuItem(Qt::Key_E);
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
    const std::string realPath = W().controller().port.Path();
    ASSERT_FALSE(realPath.empty());

    // Device, Practice with a simulated ESC (S): the real port is let go at once.
    DeviceMenuItem(Qt::Key_S);
    ASSERT_TRUE(W().IsPractising());
    EXPECT_TRUE(W().action(kCmdPracticeEsc)->isChecked());
    EXPECT_TRUE(W().action(kCmdEsc)->isChecked());
    EXPECT_FALSE(W().action(kCmdPracticeCard)->isChecked());
    EXPECT_TRUE(W().action(kCmdPracticeFail)->isEnabled());
    sim_->ClearRecord();
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
    EXPECT_NE(W().controller().port.Path(), realPath);
    EXPECT_NE(W().controller().port.Path(), sim_->Path());

    // It says it is simulated: the lamps' tooltips and the "Now Firmware" field.
    EXPECT_TRUE(Tip(kLampUsb).startsWith("Simulated USB Link")) << Tip(kLampUsb).toStdString();
    EXPECT_TRUE(Tip(kLampEsc).startsWith("Simulated ESC")) << Tip(kLampEsc).toStdString();
    ASSERT_TRUE(TickUntil([&] { return Page().escNowFirmware->text() == "Vextor_V1.4 (simulated)"; }))
        << Page().escNowFirmware->text().toStdString();

    // The firmware page, the chooser's first file and its start area, all by keys: Finished.
    ASSERT_TRUE(TabTo(W().selector(kSelectorFirmware)));
    Key(Qt::Key_Space);
    ASSERT_TRUE(Page().isVisible());
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), Page().escFirmwareList);
    Key(Qt::Key_Down);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), Page().Control(kEscStartArea));
    StartUpdateWithSpace();
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_TRUE(TickUntil([&] { return Page().escNowFirmware->text() == "Vextor_V1.5 (simulated)"; }))
        << Page().escNowFirmware->text().toStdString();

    // Device, Let the next practice update fail (L): the same start ends Failed, its message
    // titled as the practice's, and the failure is spent.
    DeviceMenuItem(Qt::Key_L);
    EXPECT_TRUE(W().action(kCmdPracticeFail)->isChecked());
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
    ASSERT_TRUE(TabTo(Page().Control(kEscStartArea)));
    StartUpdateWithSpace();
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFailed);
    ASSERT_FALSE(boxes_.boxes.empty());
    for (const auto& box : boxes_.boxes)
        EXPECT_TRUE(box.title.contains("practice with a simulated device")) << box.title.toStdString();
    EXPECT_FALSE(W().action(kCmdPracticeFail)->isChecked());

    // The report says what ran: the practice device's port and the failed update with its line.
    const std::string report = W().MakeReport();
    EXPECT_NE(report.find("(the practice device: simulated, inside the program)"), std::string::npos) << report;
    EXPECT_NE(report.find("Outcome: Failed\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Practice with a simulated device: the window uses no real port"), std::string::npos);

    // Device, Practice with a simulated ESC again: unchecked, the practice ends.
    DeviceMenuItem(Qt::Key_S);
    EXPECT_FALSE(W().IsPractising());
    EXPECT_FALSE(W().action(kCmdPracticeEsc)->isChecked());
    EXPECT_FALSE(W().action(kCmdEsc)->isChecked());
    EXPECT_FALSE(W().action(kCmdPracticeFail)->isEnabled());
    EXPECT_FALSE(W().controller().port.IsOpen());
    EXPECT_EQ(W().controller().state, LinkState::Disconnected);
    EXPECT_TRUE(Tip(kLampEsc).isEmpty());
    EXPECT_FALSE(Tip(kLampUsb).startsWith("Simulated"));
    EXPECT_EQ(Page().escNowFirmware->text(), "");
    Tick(3);
    // Not a byte reached the real link while the practice ran, nor after it with no device chosen.
    EXPECT_TRUE(sim_->Record().received.empty()) << sim_->Record().received.size() << " bytes";
}

TEST_F(PracticeTest, TheSimulatedProgramCardFinishesFailsAndSaysItIsSimulated)
{
    StartActive(SimDevice::None);
    Command(kCmdPracticeCard);
    ASSERT_TRUE(W().IsPractising());
    EXPECT_TRUE(W().action(kCmdProgramCard)->isChecked());
    ASSERT_TRUE(TickUntil([&] { return Page().cardNowFirmware->text().endsWith(" (simulated)"); }))
        << Page().cardNowFirmware->text().toStdString();
    EXPECT_TRUE(Tip(kLampCard).startsWith("Simulated program card")) << Tip(kLampCard).toStdString();
    EXPECT_TRUE(Tip(kLampEsc).isEmpty());

    ClickSelector(kSelectorFirmware);
    ChooseFirst(Page().cardFirmwareList);
    ClickPage(kCardStart);
    Tick();
    ASSERT_TRUE(W().IsUpdateRunning());
    ASSERT_TRUE(WaitFor([&] { return ended_ == 1; }));
    EXPECT_EQ(Page().ResultBitmap(kCardResult), kBmpFinished);
    // Armed, the card refuses a record after its first: Failed.
    Command(kCmdPracticeFail);
    ASSERT_TRUE(W().action(kCmdPracticeFail)->isChecked());
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
    ClickPage(kCardStart);
    Tick();
    ASSERT_TRUE(W().IsUpdateRunning());
    ASSERT_TRUE(WaitFor([&] { return ended_ == 2; }));
    EXPECT_EQ(Page().ResultBitmap(kCardResult), kBmpFailed);
    EXPECT_FALSE(W().action(kCmdPracticeFail)->isChecked());

    // The ESC's practice in its place: the card's ends, the ESC's begins.
    Command(kCmdPracticeEsc);
    EXPECT_TRUE(W().IsPractising());
    EXPECT_TRUE(W().action(kCmdPracticeEsc)->isChecked());
    EXPECT_FALSE(W().action(kCmdPracticeCard)->isChecked());
    EXPECT_TRUE(W().action(kCmdEsc)->isChecked());
    EXPECT_FALSE(W().action(kCmdProgramCard)->isChecked());
    EXPECT_TRUE(Tip(kLampCard).isEmpty());
    ASSERT_TRUE(TickUntil([&] { return Page().escNowFirmware->text() == "Vextor_V1.4 (simulated)"; }));
}

}  // namespace
