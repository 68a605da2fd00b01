// Several windows, several links: a second window started while the first holds a link
// takes the next one that nobody holds (the exclusive open keeps them apart), --port NAME
// keeps a window to that port alone, and each window says which port it uses (the USB
// lamp's tooltip, the connection check's report).
#include "gui/app/AppFixture.h"

#include <QApplication>

#include "app/AppIds.h"
#include "app/PortOption.h"
#include "support/ChildProcess.h"

using namespace AppIds;
using namespace MainWindowIds;

namespace {

class SeveralWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& sim : sims_) {
            sim = std::make_unique<DeviceSimulator>();
            ASSERT_TRUE(sim->Start());
        }
    }
    void TearDown() override
    {
        windows_.clear();
        for (auto& sim : sims_) sim.reset();
    }
    // A window whose machine lists both simulated links, in the same order for every window.
    CDravolen_SetupDlg& OpenWindow(const std::string& port = {})
    {
        CDravolen_SetupDlg::Environment environment = NoLinkEnvironment(folder_);
        environment.messageBoxes = &boxes_;
        environment.port = port;
        environment.enumerate = [this](SSerInfoList& ports) {
            ports.clear();
            for (const auto& sim : sims_)
                ports.push_back({"extra#vid_10c4&pid_ea60#" + sim->Path(), "Extra serial port (" + sim->Path() + ")"});
        };
        windows_.push_back(std::make_unique<CDravolen_SetupDlg>(environment));
        windows_.back()->show();
        return *windows_.back();
    }
    static bool ConnectEsc(CDravolen_SetupDlg& window)
    {
        window.action(kCmdEsc)->trigger();
        for (int i = 0; i < 40 && window.controller().state != LinkState::DeviceConnected; ++i) {
            window.OnTimer(kTimerPoll);
            QCoreApplication::processEvents();
        }
        return window.controller().state == LinkState::DeviceConnected;
    }
    static QString UsbTip(CDravolen_SetupDlg& window) { return window.control(kLampUsb)->toolTip(); }

    ProgramFolder folder_;
    RecordingBoxes boxes_;
    std::array<std::unique_ptr<DeviceSimulator>, 2> sims_;
    std::vector<std::unique_ptr<CDravolen_SetupDlg>> windows_;
};

TEST_F(SeveralWindowsTest, ASecondWindowTakesTheNextFreeLinkAndEachSaysWhichItUses)
{
    CDravolen_SetupDlg& first = OpenWindow();
    ASSERT_TRUE(ConnectEsc(first));
    EXPECT_EQ(first.controller().port.Path(), sims_[0]->Path());

    // The second tries the first link, which is held, and goes on to the next.
    CDravolen_SetupDlg& second = OpenWindow();
    ASSERT_TRUE(ConnectEsc(second));
    EXPECT_EQ(second.controller().port.Path(), sims_[1]->Path());
    // The first keeps its own: its heartbeats still answered there.
    const std::uint32_t before = sims_[0]->Record().Requests(SimExchange::EscHeartbeat);
    first.OnTimer(kTimerPoll);
    EXPECT_EQ(first.controller().state, LinkState::DeviceConnected);
    EXPECT_GT(sims_[0]->Record().Requests(SimExchange::EscHeartbeat), before);

    EXPECT_EQ(UsbTip(first), QString::fromStdString("USB Link on " + sims_[0]->Path()));
    EXPECT_EQ(UsbTip(second), QString::fromStdString("USB Link on " + sims_[1]->Path()));
    const std::string report = second.MakeReport();
    EXPECT_NE(report.find("This window uses the USB Link on " + sims_[1]->Path() + ".\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Port in use: " + sims_[1]->Path() + "\n"), std::string::npos) << report;
    EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(SeveralWindowsTest, PortKeepsTheWindowToThatPortAlone)
{
    CDravolen_SetupDlg& window = OpenWindow(sims_[1]->Path());
    ASSERT_TRUE(ConnectEsc(window));
    EXPECT_EQ(window.controller().port.Path(), sims_[1]->Path());
    EXPECT_TRUE(sims_[0]->Record().received.empty());
    EXPECT_EQ(UsbTip(window), QString::fromStdString("USB Link on " + sims_[1]->Path()));

    // A window named to a port that another holds waits for it: it never takes the other link.
    CDravolen_SetupDlg& waiting = OpenWindow(sims_[1]->Path());
    waiting.action(kCmdEsc)->trigger();
    for (int i = 0; i < 8; ++i) waiting.OnTimer(kTimerPoll);
    EXPECT_EQ(waiting.controller().state, LinkState::Disconnected);
    EXPECT_TRUE(sims_[0]->Record().received.empty());
    EXPECT_NE(waiting.MakeReport().find("This window uses only the port " + sims_[1]->Path() + " (--port).\n"),
              std::string::npos);
}

TEST(PortOption, ReadsOneNameAndRefusesWhatTheSearchCouldNotCarry)
{
    const struct {
        std::vector<std::string> arguments;
        const char* port;   // nullptr: none
        const char* error;  // the start of the error; nullptr: none
    } cases[] = {
        {{}, nullptr, nullptr},
        {{"--port", "ttyUSB1"}, "ttyUSB1", nullptr},
        {{"--port=/dev/pts/5", "--lang", "de"}, "/dev/pts/5", nullptr},
        {{"--lang", "--port"}, nullptr, nullptr},  // the language asked for is "--port"
        {{"--port"}, nullptr, "option '--port' needs a port name"},
        {{"--port="}, nullptr, "option '--port' needs a port name"},
        {{"--port", "a", "--port", "b"}, nullptr, "option '--port' given twice"},
        {{"--port", "/tmp/odd(name)"}, nullptr, "--port \"/tmp/odd(name)\": a port name cannot hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const PortOption::Reading reading = PortOption::Read(c.arguments);
        EXPECT_EQ(reading.port.value_or("(none)"), c.port ? c.port : "(none)");
        if (c.error)
            EXPECT_EQ(reading.error.rfind(c.error, 0), 0u) << reading.error;
        else
            EXPECT_EQ(reading.error, "");
    }
}

TEST(PortOption, AWrongUseIsAUsageErrorBeforeAnyDisplayIsNeeded)
{
    ChildOptions options;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) options.env[variable] = std::nullopt;
    ChildProcess child(ChildProcess::BesideTest("Dravolen_Setup"), {"--port"}, options);
    const ChildResult result = child.Wait(30000);
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_EQ(result.err, "Dravolen_Setup: option '--port' needs a port name\n");
}

}  // namespace
