// The main window: start state, menu, selectors and pages, lamps and firmware names
// following a simulated device, the About box, and the keys that close the window.
#include "gui/app/AppFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/AppIds.h"
#include "app/CAboutDlg.h"
#include "ui/pages/CEscSetup.h"
#include "ui/pages/CUserSupport.h"

using namespace MainWindowIds;
using namespace AppIds;

namespace {

constexpr std::array<int, 3> kAllOff = {kBmpLampOff, kBmpLampOff, kBmpLampOff};
constexpr std::array<int, 3> kUsbOnly = {kBmpLampOn, kBmpLampOff, kBmpLampOff};
constexpr std::array<int, 3> kEscOn = {kBmpLampOn, kBmpLampOn, kBmpLampOff};
constexpr std::array<int, 3> kCardOn = {kBmpLampOn, kBmpLampOff, kBmpLampOn};

TEST_F(AppTest, StartState)
{
    Start();
    EXPECT_EQ(W().windowTitle(), "Dravolen Racing VELDO USB Link V2.4");
    EXPECT_TRUE(W().supportPage()->isVisible());
    EXPECT_FALSE(W().firmwarePage()->isVisible());
    EXPECT_FALSE(W().escSetupPage()->isVisible());
    EXPECT_EQ(W().selector(kSelectorSupport)->GetCheck(), 1);
    EXPECT_EQ(W().selector(kSelectorFirmware)->GetCheck(), 0);
    EXPECT_FALSE(W().selector(kSelectorFirmware)->isEnabled());
    EXPECT_TRUE(W().selector(kSelectorSupport)->isEnabled());
    EXPECT_EQ(Lamps(), kAllOff);
    for (int id : {kCmdEsc, kCmdProgramCard, kCmdFixMode, kCmdImportSettings, kCmdExportSettings})
        EXPECT_FALSE(W().action(id)->isChecked()) << id;

    // The prompt changes its look on every tick while no device type is chosen; nothing is searched.
    std::vector<int> looks;
    for (int i = 0; i < 4; ++i) {
        Tick();
        looks.push_back(Shown(kPrompt));
    }
    EXPECT_EQ(looks, (std::vector<int>{kBmpPromptDim, kBmpPromptBright, kBmpPromptDim, kBmpPromptBright}));
    EXPECT_FALSE(W().controller().port.IsOpen());
}

TEST_F(AppTest, WindowGeometryAndLeftPanel)
{
    Start();
    // Fixed size: the client area of a 1250 x 670 window, below the menu bar.
    EXPECT_EQ(W().minimumSize(), W().maximumSize());
    EXPECT_EQ(W().clientArea()->size(), QSize(1244, 621));
    EXPECT_EQ(W().clientArea()->y(), W().menuBar()->height());
    EXPECT_FALSE(W().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(W().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(W().windowIcon().isNull());

    // The left panel, top to bottom: separator, support selector, separator, firmware
    // selector, separator, prompt, separator, lamp heading, the three lamps, maker logo;
    // everything in it stays left of the page area and inside the window.
    const QRect area = W().control(kPageArea)->geometry();
    const int order[] = {1000, kSelectorSupport, 1001,     kSelectorFirmware, 1003, kPrompt, 1004,
                         1010, kLampUsb,         kLampEsc, kLampCard,         1015};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const QRect r = W().control(order[i])->geometry();
        EXPECT_LT(r.right(), area.left()) << order[i];
        EXPECT_TRUE(W().clientArea()->rect().contains(r)) << order[i];
        if (i > 0) {
            EXPECT_LT(W().control(order[i - 1])->geometry().top(), r.top()) << order[i];
        }
    }
    // The separators run across the panel; the selectors start where the lamps do.
    for (int id : {1000, 1001, 1003, 1004}) EXPECT_GE(W().control(id)->width(), 190) << id;
    const QRect usb = W().control(kLampUsb)->geometry();
    for (int id : {kSelectorSupport, kSelectorFirmware, kPrompt, kLampEsc, kLampCard})
        EXPECT_EQ(W().control(id)->x(), usb.x()) << id;
    // The lamps' labels stand right of the lamps, beside all three.
    const QRect labels = W().control(1014)->geometry();
    EXPECT_GT(labels.left(), usb.right());
    EXPECT_LE(labels.top(), usb.center().y());
    EXPECT_GE(labels.bottom(), W().control(kLampCard)->geometry().center().y());
    // The page area fills the client area right of the panel; each page covers it.
    EXPECT_EQ(area.top(), 0);
    EXPECT_GE(area.right(), W().clientArea()->width() - 10);
    EXPECT_GE(area.bottom(), W().clientArea()->height() - 2);
    for (QWidget* page : {static_cast<QWidget*>(W().supportPage()), static_cast<QWidget*>(W().firmwarePage()),
                          static_cast<QWidget*>(W().escSetupPage())})
        EXPECT_TRUE(page->geometry().contains(QRect(QPoint(0, 0), area.size()))) << page->metaObject()->className();
    // Every picture shows a bitmap.
    for (int id : {1000, 1001, 1003, 1004, 1010, 1014, 1015, kPrompt, kLampUsb})
        EXPECT_FALSE(qobject_cast<QLabel*>(W().control(id))->pixmap().isNull()) << id;
    // The panel is black.
    EXPECT_EQ(W().clientArea()->grab().toImage().pixelColor(220, 200), QColor(Qt::black));
}

TEST_F(AppTest, TimerStartsAt200Milliseconds)
{
    RecordingBoxes boxes;
    CDravolen_SetupDlg::Environment environment;
    environment.messageBoxes = &boxes;
    environment.enumerate = [](SSerInfoList& ports) { ports.clear(); };
    CDravolen_SetupDlg window(environment);
    EXPECT_TRUE(window.timer1().isActive());
    EXPECT_EQ(window.timer1().interval(), 200);
    window.OnCommand(kCmdEsc);
    EXPECT_EQ(window.timer1().interval(), 500);
}

// Only timer 1 polls the link: another timer's message finds nothing, timer 1's finds the
// simulated link.
TEST_F(AppTest, OnlyTimerOnePolls)
{
    Start(SimDevice::Esc);
    Command(kCmdEsc);
    for (int timer : {0, 2, 3}) {
        W().OnTimer(timer);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(W().controller().state.load(), LinkState::Disconnected);
    Tick();
    EXPECT_NE(W().controller().state.load(), LinkState::Disconnected);
}

// Device menu sequences: the checks, the firmware selector and the page afterwards.
struct MenuCase {
    const char* name;
    std::vector<int> commands;
    std::array<bool, 3> checks;  // Esc, Program Card, Fix Mode
    bool firmwareSelectorEnabled;
    bool supportShown;
};

TEST_F(AppTest, DeviceMenuChecksSelectorAndPage)
{
    Start(SimDevice::None);
    const std::vector<MenuCase> cases = {
        {"esc", {kCmdEsc}, {true, false, false}, true, false},
        {"esc off", {kCmdEsc, kCmdEsc}, {false, false, false}, false, true},
        {"card", {kCmdProgramCard}, {false, true, false}, true, false},
        {"esc then card", {kCmdEsc, kCmdProgramCard}, {false, true, false}, true, false},
        {"card off", {kCmdProgramCard, kCmdProgramCard}, {false, false, false}, false, true},
        {"fix", {kCmdFixMode}, {false, false, true}, true, false},
        {"fix then esc", {kCmdFixMode, kCmdEsc}, {true, false, false}, true, false},
        {"fix off", {kCmdFixMode, kCmdFixMode}, {false, false, false}, false, true},
    };
    for (const auto& c : cases) {
        // Back to the start: nothing checked, support page shown.
        for (int id : {kCmdEsc, kCmdProgramCard, kCmdFixMode})
            if (W().action(id)->isChecked()) Command(id);
        W().OnSelectSupport();
        for (int id : c.commands) {
            Command(id);
            // Picking the firmware selector whenever it can be picked.
            if (W().selector(kSelectorFirmware)->isEnabled()) ClickSelector(kSelectorFirmware);
        }
        EXPECT_EQ(W().action(kCmdEsc)->isChecked(), c.checks[0]) << c.name;
        EXPECT_EQ(W().action(kCmdProgramCard)->isChecked(), c.checks[1]) << c.name;
        EXPECT_EQ(W().action(kCmdFixMode)->isChecked(), c.checks[2]) << c.name;
        EXPECT_EQ(W().selector(kSelectorFirmware)->isEnabled(), c.firmwareSelectorEnabled) << c.name;
        EXPECT_EQ(W().supportPage()->isVisible(), c.supportShown) << c.name;
        EXPECT_EQ(W().firmwarePage()->isVisible(), !c.supportShown) << c.name;
        EXPECT_EQ(W().selector(kSelectorSupport)->GetCheck() == 1, c.supportShown) << c.name;
        EXPECT_FALSE(W().escSetupPage()->isVisible()) << c.name;
    }
}

TEST_F(AppTest, SelectorsSwitchPagesAsOneRadioGroup)
{
    Start(SimDevice::None);
    Command(kCmdEsc);
    ClickSelector(kSelectorFirmware);
    QCoreApplication::processEvents();
    EXPECT_TRUE(W().firmwarePage()->isVisible());
    EXPECT_FALSE(W().supportPage()->isVisible());
    EXPECT_EQ(W().selector(kSelectorFirmware)->GetCheck(), 1);
    EXPECT_EQ(W().selector(kSelectorSupport)->GetCheck(), 0);
    ClickSelector(kSelectorSupport);
    QCoreApplication::processEvents();
    EXPECT_TRUE(W().supportPage()->isVisible());
    EXPECT_FALSE(W().firmwarePage()->isVisible());
    EXPECT_EQ(W().selector(kSelectorSupport)->GetCheck(), 1);
    EXPECT_EQ(W().selector(kSelectorFirmware)->GetCheck(), 0);
    EXPECT_FALSE(W().escSetupPage()->isVisible());
}

TEST_F(AppTest, ImportAndExportSettingsChangeNothing)
{
    Start(SimDevice::None);
    Command(kCmdImportSettings);
    Command(kCmdExportSettings);
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(W().supportPage()->isVisible());
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_FALSE(W().timer1().isActive());  // not started by these tests, not started by them
}

TEST_F(AppTest, LampsAndNameFollowASimulatedEsc)
{
    Start(SimDevice::Esc);
    Command(kCmdEsc);
    Tick();  // the port is found and opened; no heartbeat yet
    EXPECT_EQ(Lamps(), kUsbOnly);
    Tick();  // heartbeat answered, identity read
    EXPECT_EQ(Lamps(), kEscOn);
    EXPECT_EQ(Page().escNowFirmware->text(), "Vextor_V1.4");
    EXPECT_EQ(Page().cardNowFirmware->text(), "");
    EXPECT_EQ(Shown(kPrompt), kBmpPromptDim);

    // The device goes: only the USB lamp stays, the name stays.
    sim_->UpdateSettings([](SimSettings& s) { s.device = SimDevice::None; });
    Tick();
    EXPECT_EQ(Lamps(), kUsbOnly);
    EXPECT_EQ(Page().escNowFirmware->text(), "Vextor_V1.4");

    // The link goes: all lamps off, the name stays; plugged back in, it is found again.
    sim_->UpdateSettings([](SimSettings& s) { s.device = SimDevice::Esc; });
    sim_->Unplug();
    Tick();
    EXPECT_EQ(Lamps(), kAllOff);
    EXPECT_EQ(Page().escNowFirmware->text(), "Vextor_V1.4");
    ASSERT_TRUE(sim_->Replug());
    EXPECT_TRUE(TickUntil([&] { return Lamps() == kEscOn; }));
}

TEST_F(AppTest, LampsAndNameFollowASimulatedProgramCard)
{
    Start(SimDevice::ProgramCard);
    Command(kCmdProgramCard);
    ASSERT_TRUE(TickUntil([&] { return Lamps() == kCardOn; }));
    EXPECT_EQ(Page().cardNowFirmware->text(), "VELDO KVR V1.30");
    EXPECT_EQ(Page().escNowFirmware->text(), "");
    sim_->Unplug();
    Tick();
    EXPECT_EQ(Lamps(), kAllOff);
    EXPECT_EQ(Page().cardNowFirmware->text(), "VELDO KVR V1.30");
}

TEST_F(AppTest, AboutBoxFromHelpAndFromTheSystemMenuCommand)
{
    Start(SimDevice::None);
    int opened = 0;
    QObject::connect(&W(), &CDravolen_SetupDlg::aboutBoxOpened, &W(), [&](QDialog* box) {
        ++opened;
        auto* about = static_cast<CAboutDlg*>(box);
        EXPECT_EQ(about->windowTitle(), "About Dravolen Racing VELDO USB Link");
        EXPECT_EQ(about->textLabel()->text(), "Dravolen Racing VELDO USB Link V2.4");
        EXPECT_EQ(about->okButton()->text(), QString::fromUtf8("确定"));
        EXPECT_FALSE(about->iconLabel()->pixmap().isNull());
        // 190 x 65 dialog units in the template's font.
        EXPECT_EQ(about->minimumSize(), about->maximumSize());
        QTimer::singleShot(0, about, [about] { QTest::mouseClick(about->okButton(), Qt::LeftButton); });
    });
    Command(kCmdAbout);
    W().OnSysCommand(0x0010);
    W().OnSysCommand(0x0013);  // the low four bits do not count
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(W().isVisible());
}

TEST_F(AppTest, EnterAndEscapeEndTheWindow)
{
    struct KeyCase {
        Qt::Key key;
        int result;
    };
    for (const KeyCase& c : {KeyCase{Qt::Key_Escape, QDialog::Rejected}, KeyCase{Qt::Key_Return, QDialog::Accepted},
                             KeyCase{Qt::Key_Enter, QDialog::Accepted}}) {
        Start(SimDevice::None);
        QTest::keyClick(&W(), c.key);
        EXPECT_FALSE(W().isVisible()) << c.key;
        EXPECT_EQ(W().result(), c.result) << c.key;
        TearDown();
    }
}

TEST_F(AppTest, ExitAndCloseBoxEndTheWindowAndTheLinkCloses)
{
    Start(SimDevice::Esc);
    Command(kCmdEsc);
    Tick();
    ASSERT_TRUE(W().controller().port.IsOpen());
    Command(kCmdExit);
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(W().result(), QDialog::Accepted);
    window_.reset();  // destroying the window closes the port: the link can be opened again
    LinkPort again;
    EXPECT_TRUE(again.Open(sim_->StablePath()));

    Start(SimDevice::None);
    W().close();
    EXPECT_FALSE(W().isVisible());
}

TEST_F(AppTest, EscSetupPageStaysHiddenWithItsBoxesEmpty)
{
    Start(SimDevice::None);
    const CEscSetup* setup = W().escSetupPage();
    ASSERT_EQ(setup->combos.size(), 28u);
    for (std::size_t i = 0; i < setup->combos.size(); ++i) {
        ASSERT_NE(setup->combos[i], nullptr);
        EXPECT_EQ(setup->combos[i], setup->Control(CEscSetup::kBoundComboIds[i]));
        EXPECT_EQ(setup->combos[i]->count(), 0);
    }
    for (int id : {kCmdEsc, kCmdEsc, kCmdProgramCard, kCmdFixMode, kCmdFixMode}) {
        Command(id);
        if (W().selector(kSelectorFirmware)->isEnabled()) ClickSelector(kSelectorFirmware);
        ClickSelector(kSelectorSupport);
        EXPECT_FALSE(setup->isVisible());
    }
}

}  // namespace
