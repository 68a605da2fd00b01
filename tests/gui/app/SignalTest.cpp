// SIGINT, SIGTERM and SIGHUP sent to the window's process act as its close box: the idle
// window closes, and every dialog of the program still open with it, so that the window's
// loop ends; during an update the close is refused with the window's message, and a signal
// that comes while that message is up is answered too. A signal that was ignored before
// stays ignored, and the handlers before are put back.
#include "gui/app/AppFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <functional>

#include "app/AppIds.h"
#include "app/CloseOnSessionEnd.h"
#include "app/CloseOnSignals.h"
#include "firmware/UpdateMessages.h"

using namespace AppIds;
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
        return WaitFor([&] { return updatesEnded_ > 0; });
    }

    // The program's shown dialogs other than the window (message boxes are dialogs).
    int ShownDialogs()
    {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != &W() && widget->isVisible() && qobject_cast<QDialog*>(widget)) ++shown;
        return shown;
    }
    // After a generous bound, closes whatever dialogs are still up (a test that failed ends
    // instead of waiting for a click) and says so.
    void GuardAgainstDialogsLeftOpen(QTimer& guard)
    {
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            guardFired_ = true;
            while (QWidget* modal = QApplication::activeModalWidget()) {
                if (modal == &W() || !qobject_cast<QDialog*>(modal)) break;
                static_cast<QDialog*>(modal)->reject();
            }
            W().reject();
        });
        guard.start(20000);
    }

    std::unique_ptr<CloseOnSignals> closer_;
    bool guardFired_ = false;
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

// A signal while dialogs of the program are open (each in its own modal loop) closes them
// and the window: the window's loop, which the program runs until it ends, returns.
TEST_F(SignalTest, SignalClosesEveryDialogAndThenTheWindow)
{
    struct Case {
        const char* name;
        int dialogs;  // shown when the signal is raised
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"About", 1, [this] { Command(kCmdAbout); }},
        {"Connection check", 1, [this] { Command(kCmdConnectionCheck); }},
        {"message box", 1, [this] { W().ShowMessage("Update Error!", MessageTitle::ProgramName, MessageIcon::Error); }},
        {"message box over About", 2,
         [this] {
             QObject::connect(&W(), &CDravolen_SetupDlg::aboutBoxOpened, &W(), [this](QDialog* about) {
                 QTimer::singleShot(0, about,
                                    [this] { W().ShowMessage("Note", MessageTitle::ProgramName, MessageIcon::None); });
             });
             Command(kCmdAbout);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.modal = true;
        guardFired_ = false;
        Start();
        HandleSignals();
        bool raised = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!raised && ShownDialogs() == c.dialogs) {
                raised = true;
                ASSERT_EQ(std::raise(SIGTERM), 0);
            }
        });
        watcher.start(5);
        QTimer guard;
        GuardAgainstDialogsLeftOpen(guard);
        QTimer::singleShot(0, &W(), c.open);
        W().exec();  // as the program runs its window
        watcher.stop();
        EXPECT_TRUE(raised);
        EXPECT_FALSE(guardFired_);
        EXPECT_FALSE(W().isVisible());
        EXPECT_EQ(W().result(), QDialog::Rejected);
        EXPECT_EQ(ShownDialogs(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        closer_.reset();
        TearDown();
    }
}

// During an update the refusal is a modal box in its own loop; a second signal while it is
// up closes it and is refused anew (two boxes for two signals), the window stays and the
// update ends as it would have.
TEST_F(SignalTest, SecondSignalWhileTheRefusalIsUpIsRefusedToo)
{
    boxes_.modal = true;
    Start(SimDevice::Esc);
    HandleSignals();
    StartSlowEscUpdate();
    bool secondRaised = false, answered = false;
    bool runningAtFirst = false, runningAtSecond = false, visibleAtSecond = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        if (boxes_.boxes.size() == 1 && !secondRaised) {
            runningAtFirst = W().IsUpdateRunning();
            secondRaised = true;
            ASSERT_EQ(std::raise(SIGTERM), 0);
        } else if (boxes_.boxes.size() == 2 && !answered) {
            runningAtSecond = W().IsUpdateRunning();
            visibleAtSecond = W().isVisible();
            answered = true;
            box->close();  // the user reads it and presses OK
        }
    });
    watcher.start(5);
    QTimer guard;
    GuardAgainstDialogsLeftOpen(guard);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(WaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }));
    watcher.stop();
    EXPECT_FALSE(guardFired_);
    EXPECT_TRUE(runningAtFirst);
    EXPECT_TRUE(runningAtSecond);
    EXPECT_TRUE(visibleAtSecond);
    ASSERT_EQ(boxes_.boxes.size(), 2u);
    for (const auto& box : boxes_.boxes) EXPECT_TRUE(box.text.contains("update is running")) << box.text.toStdString();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_TRUE(W().isVisible());
    EXPECT_EQ(boxes_.boxes.size(), 2u);
}

// A start whose connection check fails is no update: while its error box is up (the
// program's only dialog), a signal or the end of the session closes the box and the window
// as with no update at all, and the window's refusal is never shown.
TEST_F(SignalTest, ConnectionErrorBoxGivesWayToASignalOrTheSessionsEnd)
{
    struct Case {
        const char* name;
        bool linkPlugged;
        SimDevice device;
        const char* message;
        bool sessionEnd;  // else SIGTERM
    };
    const Case cases[] = {
        {"no link, SIGTERM", false, SimDevice::Esc, kUsbConnectionErrorText, false},
        {"no ESC, SIGTERM", true, SimDevice::None, kEscConnectionErrorText, false},
        {"no link, session end", false, SimDevice::Esc, kUsbConnectionErrorText, true},
        {"no ESC, session end", true, SimDevice::None, kEscConnectionErrorText, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.modal = true;
        boxes_.boxes.clear();
        guardFired_ = false;
        linkPlugged_ = c.linkPlugged;
        Start(c.device);
        HandleSignals();
        CloseOnSessionEnd sessionEnd(&W());
        Command(kCmdEsc);
        Tick(3);
        W().OnSelectFirmware();
        ChooseFirst(Page().escFirmwareList);
        ClickPage(kEscStart);
        ASSERT_EQ(Page().devices().escUpdateRequested(), 1);

        bool asked = false, closed = false, runningWhileShown = true;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (asked || ShownDialogs() != 1) return;
            asked = true;
            runningWhileShown = W().IsUpdateRunning();
            if (c.sessionEnd)
                closed = sessionEnd.CloseWindow();
            else
                closed = std::raise(SIGTERM) == 0;
        });
        watcher.start(5);
        QTimer guard;
        GuardAgainstDialogsLeftOpen(guard);
        QTimer::singleShot(0, &W(), [this] { Tick(); });  // the tick that starts the request
        W().exec();                                       // as the program runs its window
        watcher.stop();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(runningWhileShown);
        EXPECT_FALSE(guardFired_);
        EXPECT_FALSE(W().isVisible());
        EXPECT_EQ(W().result(), QDialog::Rejected);
        EXPECT_EQ(ShownDialogs(), 0);
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].text, c.message);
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

// Logging off asks the window as its close box does: the idle window closes with the
// dialogs open over it (the session may end); during an update it refuses with its message,
// which cancels the end of the session, and the update goes on to Finished.
TEST_F(SignalTest, SessionEndClosesTheIdleWindowButIsCancelledByARunningUpdate)
{
    {
        SCOPED_TRACE("idle, About open");
        boxes_.modal = true;
        Start();
        CloseOnSessionEnd sessionEnd(&W());
        bool asked = false, closed = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!asked && ShownDialogs() == 1) {
                asked = true;
                closed = sessionEnd.CloseWindow();
            }
        });
        watcher.start(5);
        QTimer guard;
        GuardAgainstDialogsLeftOpen(guard);
        QTimer::singleShot(0, &W(), [this] { Command(kCmdAbout); });
        W().exec();  // as the program runs its window
        watcher.stop();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(guardFired_);
        EXPECT_FALSE(W().isVisible());
        EXPECT_EQ(ShownDialogs(), 0);
        EXPECT_TRUE(boxes_.boxes.empty());
        TearDown();
    }
    {
        SCOPED_TRACE("during an update");
        boxes_.modal = false;
        Start(SimDevice::Esc);
        CloseOnSessionEnd sessionEnd(&W());
        StartSlowEscUpdate();
        EXPECT_FALSE(sessionEnd.CloseWindow());
        EXPECT_TRUE(W().isVisible());
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_TRUE(boxes_.boxes[0].text.contains("update is running")) << boxes_.boxes[0].text.toStdString();
        ASSERT_TRUE(WaitForEnd());
        EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
        EXPECT_TRUE(sessionEnd.CloseWindow());
        EXPECT_FALSE(W().isVisible());
    }
}

}  // namespace
