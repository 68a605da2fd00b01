// Firmware updates started from the window: through the worker to Finished or Failed,
// with the page's progress shown on the way, and the window's guards around a running
// update (one at a time, no closing, no polling of the port it uses).
#include "gui/app/AppFixture.h"

#include <QLabel>
#include <QTest>

#include <set>

#include "app/AppIds.h"
#include "firmware/UpdateMessages.h"

using namespace FirmwarePageIds;
using namespace MainWindowIds;

namespace {

class UpdateTest : public AppTest {
protected:
    void RecordProgress()
    {
        QObject::connect(&W(), &CDravolen_SetupDlg::progressTextChanged, &W(), [this](int id, const QString& text) {
            progress_.push_back({id, text});
        });
        QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [this] { ++ended_; });
    }
    // Raises the ESC request from the page with its chooser and start area.
    void RequestEscUpdate()
    {
        ChooseFirst(Page().escFirmwareList);
        ClickPage(kEscStart);
        ASSERT_EQ(Page().devices().escUpdateRequested(), 1);
    }
    bool WaitForEnd(int count = 1)
    {
        return WaitFor([&] { return ended_ >= count; });
    }
    std::vector<QString> ProgressOf(int id) const
    {
        std::vector<QString> texts;
        for (const auto& [control, text] : progress_)
            if (control == id) texts.push_back(text);
        return texts;
    }
    // Acknowledges every line after the first `after` ones late (always within the
    // acknowledgement's time limit).
    void SlowPackets(std::uint32_t delayMs, std::uint32_t after = 0)
    {
        sim_->UpdateSettings([delayMs, after](SimSettings& s) {
            SimFault late;
            late.kind = SimFaultKind::LateReply;
            late.delayMs = delayMs;
            late.after = after;
            s.Fault(SimExchange::EscPacket) = late;
        });
    }

    // A new window over the same program folder and simulated link, which reads the
    // folder as it is now.
    void ReopenWindow()
    {
        CDravolen_SetupDlg::Environment environment;
        environment.messageBoxes = &boxes_;
        environment.programFolder = folder_->path();
        environment.startTimer = false;
        environment.enumerate = [this](SSerInfoList& ports) {
            ports.clear();
            const std::string path = sim_->StablePath();
            ports.push_back({"extra#vid_10c4&pid_ea60#" + path, "Extra serial port (" + path + ")"});
        };
        window_.reset();
        window_ = std::make_unique<CDravolen_SetupDlg>(environment);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    std::vector<std::pair<int, QString>> progress_;
    int ended_ = 0;
};

TEST_F(UpdateTest, EscUpdateRunsThroughTheWindowToFinished)
{
    Start(SimDevice::Esc);
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    EXPECT_EQ(Page().escNowFirmware->text(), "Vextor_V1.4");
    RequestEscUpdate();

    Tick();  // starts the worker
    EXPECT_TRUE(W().IsUpdateRunning());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_TRUE(Page().Control(kEscResult)->isVisible());
    EXPECT_FALSE(Page().escProgress->isVisible());
    EXPECT_EQ(Page().devices().escUpdateRequested(), 0);
    EXPECT_TRUE(boxes_.boxes.empty());
    // Progress from 0% to 100% on the ESC display.
    const auto texts = ProgressOf(kEscProgress);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "0%");
    EXPECT_EQ(texts.back(), "100%");
    // What the device received is the file's lines, and polling resumes at 500 ms.
    EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());
    EXPECT_TRUE(W().timer1().isActive());
    EXPECT_EQ(W().timer1().interval(), 500);
    // The next good heartbeat identifies the new firmware.
    EXPECT_TRUE(TickUntil([&] { return Page().escNowFirmware->text() == "Vextor_V1.5"; }));
}

// What the progress display shows while the run is still deciding: every time it is painted
// during an ESC update, it reads a percentage below 100% and says not to unplug; in the
// check before Finished it reads 99% with a note of its own. It is hidden as the result
// appears, so it never reads 100% on the screen.
TEST_F(UpdateTest, TheProgressDisplayNeverReads100BeforeTheResult)
{
    struct Painted {
        QString caption;
        QString note;
    };
    struct PaintLog : QObject {
        std::vector<Painted> painted;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) {
                const auto* display = static_cast<CxSkinButton*>(watched);
                painted.push_back({display->Caption(), display->Note()});
            }
            return false;
        }
    } log;
    Start(SimDevice::Esc);
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    Page().escProgress->installEventFilter(&log);
    RequestEscUpdate();
    Tick();
    ASSERT_TRUE(WaitForEnd());
    Page().escProgress->removeEventFilter(&log);
    ASSERT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);

    ASSERT_FALSE(log.painted.empty());
    bool checkingShown = false;
    for (const Painted& p : log.painted) {
        EXPECT_NE(p.caption, "100%");
        EXPECT_FALSE(p.note.isEmpty()) << p.caption.toStdString() << " was shown without saying not to unplug";
        if (p.caption == "99%" && p.note == QStringLiteral("Checking · do not unplug")) checkingShown = true;
    }
    EXPECT_TRUE(checkingShown);
    EXPECT_FALSE(Page().escProgress->isVisible());
    EXPECT_TRUE(Page().escProgress->Note().isEmpty());
}

// A file whose name is not UTF-8 (Latin-1 here) is flashed from the file of that name.
TEST_F(UpdateTest, FileWhoseNameIsNotUtf8IsFlashedFromItsBytes)
{
    Start(SimDevice::Esc);
    const std::string name = "Vextor_\xe9.mmc";
    std::filesystem::rename(folder_->path() + "/Firmware/Vextor_V1.5.mmc", folder_->path() + "/Firmware/" + name);
    ReopenWindow();
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    RequestEscUpdate();
    EXPECT_EQ(Page().escFileName(), name);
    Tick();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().text.toStdString();
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());
}

// An ESC file that is Intel HEX with damage is sent only when the user says Yes to the
// question; No leaves the device untouched and asks nothing more.
TEST_F(UpdateTest, DamagedEscFileIsSentOnlyAfterTheUserSaysYes)
{
    Start(SimDevice::Esc);
    std::string damaged;
    for (std::string line : kEscSampleLines) {
        if (line == kEscSampleLines[1]) line[10] = line[10] == '0' ? '1' : '0';
        damaged += line + "\r\n";
    }
    folder_->Write("Firmware/Vextor_V1.5.mmc", damaged);
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    const QString question = "Vextor_V1.5.mmc looks damaged: line 2's checksum does not match. Update anyway?";

    boxes_.answer = false;
    sim_->ClearRecord();
    RequestEscUpdate();
    Tick();
    ASSERT_EQ(boxes_.questions.size(), 1u);
    EXPECT_EQ(boxes_.questions[0].text, question);
    EXPECT_EQ(boxes_.questions[0].title, "Dravolen Racing VELDO USB Link");
    Tick();
    EXPECT_EQ(boxes_.questions.size(), 1u) << "asked once";
    EXPECT_FALSE(W().IsUpdateRunning());
    EXPECT_EQ(Page().devices().escUpdateRequested(), 0);
    EXPECT_EQ(sim_->Record().Requests(SimExchange::EscStep1), 0u);
    EXPECT_TRUE(boxes_.boxes.empty());

    boxes_.answer = true;
    RequestEscUpdate();
    Tick();
    ASSERT_EQ(boxes_.questions.size(), 2u);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());
}

// A file whose name is for another model than the identified device is sent only when the
// user says Yes to the question; No sends nothing and asks nothing more. The ESC's and the
// card's sentences differ.
class OtherModelTest : public UpdateTest {
protected:
    struct Case {
        SimDevice device;
        int command;
        const char* fileName;  // sorts before the fixture's own file: the chooser's first entry
        std::string bytes;
        QString question;
        std::size_t packets;
    };
    void Run(const Case& c)
    {
        Start(c.device);
        folder_->Write(std::string("Firmware/") + c.fileName, c.bytes);
        ReopenWindow();
        RecordProgress();
        ConnectAndOpenFirmwarePage(c.command);
        const bool esc = c.device == SimDevice::Esc;
        ChooseFirst(esc ? Page().escFirmwareList : Page().cardFirmwareList);
        const auto request = [&] {
            ClickPage(esc ? kEscStart : kCardStart);
            ASSERT_EQ((esc ? Page().devices().escUpdateRequested() : Page().devices().cardUpdateRequested()).load(), 1);
            ASSERT_EQ(esc ? Page().escFileName() : Page().cardFileName(), c.fileName);
        };
        const SimExchange step1 = esc ? SimExchange::EscStep1 : SimExchange::CardStep1;

        boxes_.answer = false;
        sim_->ClearRecord();
        request();
        Tick();
        ASSERT_EQ(boxes_.questions.size(), 1u);
        EXPECT_EQ(boxes_.questions[0].text, c.question);
        EXPECT_EQ(boxes_.questions[0].title, "Dravolen Racing VELDO USB Link");
        Tick();
        EXPECT_EQ(boxes_.questions.size(), 1u) << "asked once";
        EXPECT_FALSE(W().IsUpdateRunning());
        EXPECT_EQ(Page().devices().escUpdateRequested(), 0);
        EXPECT_EQ(Page().devices().cardUpdateRequested(), 0);
        EXPECT_EQ(sim_->Record().Requests(step1), 0u) << "nothing was sent";
        EXPECT_TRUE(sim_->Record().packets.empty());
        EXPECT_TRUE(boxes_.boxes.empty());
        EXPECT_EQ(ended_, 0);

        boxes_.answer = true;
        request();
        Tick();
        ASSERT_EQ(boxes_.questions.size(), 2u);
        EXPECT_EQ(boxes_.questions[1].text, c.question);
        ASSERT_TRUE(WaitForEnd());
        EXPECT_TRUE(boxes_.boxes.empty());
        EXPECT_EQ(Page().ResultBitmap(esc ? kEscResult : kCardResult), kBmpFinished);
        EXPECT_EQ(sim_->Record().AcceptedPackets().size(), c.packets);
    }
};

TEST_F(OtherModelTest, EscFileForAnotherModelIsSentOnlyAfterTheUserSaysYes)
{
    std::string lines;
    for (const std::string& line : kEscSampleLines) lines += line + "\r\n";
    Run({SimDevice::Esc, kCmdEsc, "Plavo_V1.6.mmc", lines,
         "Plavo_V1.6.mmc is for Plavo ESCs; the connected ESC is a Vextor. Update anyway?", kEscSampleLines.size()});
}

TEST_F(OtherModelTest, CardFileForAnEscModelIsSentOnlyAfterTheUserSaysYes)
{
    Run({SimDevice::ProgramCard, kCmdProgramCard, "Cirrel_V1.0.xup", kCardSample + "\r\n",
         "Cirrel_V1.0.xup is for Cirrel ESCs; the connected program card is a VELDO KVR. Update anyway?", 2});
}

// A file of the device's own model, or of no known model, is sent without a question.
TEST_F(UpdateTest, FileOfTheSameOrNoKnownModelIsSentWithoutAQuestion)
{
    for (const char* name : {"9KV2_Vextor_V1.5R.mmc", "Aero_V2.0.mmc"}) {
        SCOPED_TRACE(name);
        Start(SimDevice::Esc);
        std::filesystem::rename(folder_->path() + "/Firmware/Vextor_V1.5.mmc", folder_->path() + "/Firmware/" + name);
        ReopenWindow();
        RecordProgress();
        ConnectAndOpenFirmwarePage(kCmdEsc);
        RequestEscUpdate();
        ASSERT_EQ(Page().escFileName(), name);
        Tick();
        ASSERT_TRUE(WaitForEnd());
        EXPECT_TRUE(boxes_.questions.empty());
        EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
        EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());
        TearDown();
        ended_ = 0;
    }
}

// In fix mode an ESC that has not been identified has no model: the file is sent without a
// question, even while the page still shows the name of the ESC identified before.
TEST_F(UpdateTest, FixModeEscWithoutAnIdentityIsNotAsked)
{
    Start(SimDevice::Esc);
    std::filesystem::rename(folder_->path() + "/Firmware/Vextor_V1.5.mmc",
                            folder_->path() + "/Firmware/Plavo_V1.6.mmc");
    ReopenWindow();
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    ASSERT_EQ(Page().escNowFirmware->text(), "Vextor_V1.4");
    // The ESC stops answering, then answers only the fix-mode heartbeat, never its identity.
    sim_->UpdateSettings([](SimSettings& s) {
        s.Fault(SimExchange::EscHeartbeat) = {.kind = SimFaultKind::Silent};
        s.Fault(SimExchange::Identity) = {.kind = SimFaultKind::Silent};
    });
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::UsbConnected; }));
    Command(kCmdFixMode);
    ClickSelector(kSelectorFirmware);
    Tick(2);
    ASSERT_EQ(W().controller().state, LinkState::UsbConnected);
    ASSERT_EQ(Page().escNowFirmware->text(), "Vextor_V1.4");
    RequestEscUpdate();
    Tick();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(boxes_.questions.empty());
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());
}

TEST_F(UpdateTest, FailingUpdateShowsFailedAndItsMessage)
{
    Start(SimDevice::Esc);
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    sim_->UpdateSettings([](SimSettings& s) { s.Fault(SimExchange::EscStep2) = SimFault{SimFaultKind::WrongReply}; });
    RequestEscUpdate();
    Tick();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFailed);
    EXPECT_FALSE(Page().escProgress->isVisible());
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, kEscStep2ErrorText);
    EXPECT_EQ(boxes_.boxes[0].title, kMessageTitle);
    EXPECT_EQ(boxes_.boxes[0].icon, MessageIcon::None);
    // The port was closed by the failure: the next poll finds the link anew.
    sim_->UpdateSettings([](SimSettings& s) { s.Fault(SimExchange::EscStep2) = SimFault{}; });
    EXPECT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
}

TEST_F(UpdateTest, ConnectionErrorWhenNoDeviceIsThere)
{
    Start(SimDevice::None);
    RecordProgress();
    Command(kCmdEsc);
    Tick(2);
    ClickSelector(kSelectorFirmware);
    RequestEscUpdate();
    Tick();
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, kEscConnectionErrorText);
    EXPECT_EQ(boxes_.boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpReady);
    EXPECT_EQ(Page().devices().escUpdateRequested(), 0);
}

// Each section updates from its own file: a card update after a click on the ESC start
// area still uses the card's file.
TEST_F(UpdateTest, CardUpdateUsesTheFileChosenInItsOwnSection)
{
    Start(SimDevice::ProgramCard);
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdProgramCard);
    ChooseFirst(Page().cardFirmwareList);
    ChooseFirst(Page().escFirmwareList);
    ClickPage(kCardStart);
    ClickPage(kEscStart);  // the last click names the ESC file
    ASSERT_EQ(Page().escFileName(), "Vextor_V1.5.mmc");
    ASSERT_EQ(Page().cardFileName(), "KVR_V1.40.xup");

    Tick();  // the ESC request goes first: no ESC behind the link
    ASSERT_TRUE(WaitForEnd(1));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, kEscConnectionErrorText);

    Tick();  // then the card's request, with the card's file
    ASSERT_TRUE(WaitForEnd(2));
    EXPECT_EQ(boxes_.boxes.size(), 1u) << boxes_.boxes.back().text.toStdString();
    EXPECT_EQ(Page().ResultBitmap(kCardResult), kBmpFinished);
    EXPECT_EQ(sim_->Record().FlashedBytes(),
              (std::vector<std::uint8_t>{0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x04, 0xDD, 0xEE, 0xFF, 0x00}));
    EXPECT_EQ(ProgressOf(kCardProgress).back(), "100%");
}

// One update at a time, also before the worker has stopped timer 1; and polls leave the
// port alone while a worker uses it, even when a Device command restarts the timer.
TEST_F(UpdateTest, OneUpdateAtATimeAndNoPollingDuringIt)
{
    Start(SimDevice::Esc);
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    SlowPackets(1500, 1);
    // One dropped packet on top: a wait for its acknowledgement and a drained line before
    // it is sent again, so the run is surely still going when the test clicks below, even
    // on a loaded machine.
    sim_->UpdateSettings([](SimSettings& s) {
        const SimFault late = s.Fault(SimExchange::EscPacket);
        s.Fault(SimExchange::EscPacket) = {.kind = SimFaultKind::Silent, .after = 2, .times = 1};
        s.AddFault(SimExchange::EscPacket, late);
    });
    RequestEscUpdate();

    Tick();
    Tick();  // at once again: the request is still raised, but a worker runs
    // Once the worker is sending lines it owns the port; it still has slow lines, the
    // dropped one and its pause before Finished (about eight seconds) ahead of it.
    ASSERT_TRUE(WaitFor([&] { return sim_->Record().packets.size() >= 2; }));
    const auto heartbeatsBefore = sim_->Record().Requests(SimExchange::EscHeartbeat);
    ClickPage(kEscStart);  // raises the request again during the run
    Command(kCmdFixMode);  // restarts timer 1 during the run
    Command(kCmdEsc);
    for (int i = 0; i < 3; ++i) Tick();
    ASSERT_TRUE(W().IsUpdateRunning());
    EXPECT_EQ(sim_->Record().Requests(SimExchange::EscHeartbeat), heartbeatsBefore);

    // The run clears the request at its end, so no second run follows.
    ASSERT_TRUE(WaitForEnd());
    Tick(3);
    QTest::qWait(50);
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(W().IsUpdateRunning());
    EXPECT_EQ(sim_->Record().Requests(SimExchange::EscStep3), 1u);
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_EQ(Page().devices().escUpdateRequested(), 0);
}

// Closing while an update runs is refused with a message, until it has ended.
TEST_F(UpdateTest, ClosingIsRefusedWhileAnUpdateRuns)
{
    Start(SimDevice::Esc);
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    SlowPackets(150);
    RequestEscUpdate();
    Tick();
    ASSERT_TRUE(W().IsUpdateRunning());

    QTest::keyClick(&W(), Qt::Key_Escape);
    W().close();
    Command(AppIds::kCmdExit);
    EXPECT_TRUE(W().isVisible());
    ASSERT_EQ(boxes_.boxes.size(), 3u);
    for (const auto& box : boxes_.boxes) EXPECT_TRUE(box.text.contains("update is running")) << box.text.toStdString();

    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    QTest::keyClick(&W(), Qt::Key_Escape);
    EXPECT_FALSE(W().isVisible());
}

// A window destroyed while its worker runs waits for the worker: no crash, no stray calls.
TEST_F(UpdateTest, DestroyingTheWindowDuringAnUpdateWaitsForTheWorker)
{
    Start(SimDevice::Esc);
    ConnectAndOpenFirmwarePage(kCmdEsc);
    SlowPackets(50);
    RequestEscUpdate();
    Tick();
    ASSERT_TRUE(W().IsUpdateRunning());
    window_.reset();
    QCoreApplication::processEvents();
    // The worker ran to its end before the window went.
    EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());
}

}  // namespace

// While the update runs, the progress display's tooltip and accessible description tell
// the time left after their sentence, the same text in both; in the check before Finished
// the check's own time.
TEST_F(UpdateTest, TheProgressDisplayTellsTheTimeLeft)
{
    Start(SimDevice::Esc);
    RecordProgress();
    ConnectAndOpenFirmwarePage(kCmdEsc);
    SlowPackets(300);  // long enough to be seen on its way
    RequestEscUpdate();
    Tick();
    const auto says = [&](const QString& start) {
        const QString description = Page().escProgress->accessibleDescription();
        return description.startsWith(start) && Page().escProgress->toolTip() == description;
    };
    EXPECT_TRUE(WaitFor([&] {
        return says(QStringLiteral("Keep the device connected until Finished is shown. Time left: 0:0"));
    })) << Page().escProgress->accessibleDescription().toStdString();
    // The check's time counts down while it listens, though no figures come from the line.
    const QString checking =
        QStringLiteral("Checking the update. Keep the device connected until Finished is shown. Time left: 0:0");
    std::set<int> checkingSeconds;
    ASSERT_TRUE(WaitFor([&] {
        if (says(checking))
            checkingSeconds.insert(Page().escProgress->accessibleDescription().mid(checking.size()).toInt());
        return !W().IsUpdateRunning();
    }));
    EXPECT_GE(checkingSeconds.size(), 2u) << "the check's time left did not count down";
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    // Once the result shows, the countdown has stopped: the note stays gone.
    QTest::qWait(600);
    EXPECT_FALSE(Page().escProgress->accessibleDescription().startsWith(QStringLiteral("Checking")));
}
