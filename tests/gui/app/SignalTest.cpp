// SIGINT, SIGTERM and SIGHUP sent to the window's process act as its close box: the idle
// window closes; during an update the close is refused with the window's message. A
// signal that was ignored before stays ignored, and the handlers before are put back.
#include "gui/app/AppFixture.h"

#include <csignal>
#include <cstring>

#include "app/CloseOnSignals.h"

using namespace FirmwarePageIds;
using namespace MainWindowIds;

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

class SignalTest : public AppTest {
protected:
    void TearDown() override
    {
        closer_.reset();
        AppTest::TearDown();
    }
    void HandleSignals() { closer_ = std::make_unique<CloseOnSignals>(&W()); }
    bool WaitForEnd()
    {
        return WaitFor([&] { return ended_ > 0; });
    }
    // Runs an ESC update with slow acknowledgements, so that it is still running when
    // the test acts.
    void StartSlowEscUpdate()
    {
        QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [this] { ++ended_; });
        ConnectAndOpenFirmwarePage(kCmdEsc);
        sim_->UpdateSettings([](SimSettings& s) {
            SimFault late;
            late.kind = SimFaultKind::LateReply;
            late.delayMs = 150;
            s.Fault(SimExchange::EscPacket) = late;
        });
        ChooseFirst(Page().escFirmwareList);
        ClickPage(kEscStart);
        Tick();
        ASSERT_TRUE(W().IsUpdateRunning());
    }

    std::unique_ptr<CloseOnSignals> closer_;
    int ended_ = 0;
};

TEST_F(SignalTest, EachSignalClosesTheIdleWindow)
{
    for (int signalNumber : kSignals) {
        SCOPED_TRACE(strsignal(signalNumber));
        Start();
        HandleSignals();
        ASSERT_EQ(closer_->Handled().size(), 3u);
        ASSERT_EQ(std::raise(signalNumber), 0);
        EXPECT_TRUE(WaitFor([&] { return !W().isVisible(); }));
        EXPECT_EQ(W().result(), QDialog::Rejected);
        EXPECT_TRUE(boxes_.boxes.empty());
        closer_.reset();
        TearDown();
    }
}

TEST_F(SignalTest, EachSignalIsRefusedWhileAnUpdateRuns)
{
    Start(SimDevice::Esc);
    HandleSignals();
    StartSlowEscUpdate();
    for (int signalNumber : kSignals) {
        SCOPED_TRACE(strsignal(signalNumber));
        const std::size_t before = boxes_.boxes.size();
        ASSERT_EQ(std::raise(signalNumber), 0);
        ASSERT_TRUE(WaitFor([&] { return boxes_.boxes.size() > before; }));
        EXPECT_TRUE(boxes_.boxes.back().text.contains("update is running")) << boxes_.boxes.back().text.toStdString();
        EXPECT_TRUE(W().isVisible());
    }
    EXPECT_TRUE(W().IsUpdateRunning());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_EQ(boxes_.boxes.size(), 3u);
    // Once the update has ended, a signal closes the window.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(WaitFor([&] { return !W().isVisible(); }));
}

TEST_F(SignalTest, IgnoredSignalStaysIgnoredAndHandlersAreRestored)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);

    Start();
    HandleSignals();
    EXPECT_EQ(closer_->Handled(), (std::vector<int>{SIGINT, SIGTERM}));
    ASSERT_EQ(std::raise(SIGHUP), 0);
    // A handled signal would be waiting in the pipe by now, and one pass of the event
    // loop would act on it: the window stays.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(boxes_.boxes.empty());

    closer_.reset();
    for (int signalNumber : kSignals) {
        struct sigaction now {};
        ASSERT_EQ(sigaction(signalNumber, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, signalNumber == SIGHUP ? SIG_IGN : SIG_DFL) << strsignal(signalNumber);
    }
    sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
