// Why the USB Link cannot be used, as the window tells it: Help, Connection check (the
// report over the simulated link, refused while an update owns the port) and the USB
// lamp's tooltip while another program holds the link's port.
#include "gui/app/AppFixture.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/AppIds.h"
#include "app/CConnectionCheckDlg.h"

using namespace MainWindowIds;
using namespace AppIds;

namespace {

class ConnectionCheckTest : public AppTest {
protected:
    // Runs the Help command; returns the report the dialog showed (empty when none opened).
    QString RunCheck()
    {
        QString shown;
        opened_checks_ = 0;
        const auto connection =
            QObject::connect(&W(), &CDravolen_SetupDlg::connectionCheckOpened, &W(), [&](QDialog* box) {
                ++opened_checks_;
                auto* check = static_cast<CConnectionCheckDlg*>(box);
                shown = check->reportView()->toPlainText();
                dialogTitle_ = check->windowTitle();
                readOnly_ = check->reportView()->isReadOnly();
                reportName_ = QAccessible::queryAccessibleInterface(check->reportView())->text(QAccessible::Name);
                // What the user sees: the report's letters take equal room, whatever fontconfig
                // says of the face.
                const QFontMetrics metrics(check->reportView()->font());
                monospaced_ =
                    metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('M'));
                QTimer::singleShot(0, check, [this, check] {
                    // Shown: the text has room for 80 columns.
                    viewWidthInColumns_ = check->reportView()->viewport()->width() /
                                          QFontMetrics(check->reportView()->font()).horizontalAdvance(QLatin1Char('M'));
                    // VELDO_TEST_SHOTS: where a picture of the dialog is left for a look.
                    if (const char* folder = std::getenv("VELDO_TEST_SHOTS"))
                        check->grab().save(QString::fromLocal8Bit(folder) + "/connection-check.png");
                    QTest::mouseClick(check->copyButton(), Qt::LeftButton);
                    QTest::mouseClick(check->closeButton(), Qt::LeftButton);
                });
            });
        Command(kCmdConnectionCheck);
        QObject::disconnect(connection);
        return shown;
    }
    void SlowPackets(std::uint32_t delayMs)
    {
        sim_->UpdateSettings([delayMs](SimSettings& s) {
            SimFault late;
            late.kind = SimFaultKind::LateReply;
            late.delayMs = delayMs;
            s.Fault(SimExchange::EscPacket) = late;
        });
    }
    QString UsbTip() { return W().control(kLampUsb)->toolTip(); }

    int opened_checks_ = 0;
    QString dialogTitle_;
    bool readOnly_ = false;
    QString reportName_;  // what a screen reader calls the report
    bool monospaced_ = false;
    int viewWidthInColumns_ = 0;
};

TEST_F(ConnectionCheckTest, HelpMenuOpensTheReportOverTheSimulatedLink)
{
    Start(SimDevice::Esc);
    // The item is in the Help menu, with its ellipsis, beside About.
    QMenu* help = nullptr;
    for (QAction* menu : W().menuBar()->actions())
        if (menu->text() == "&Help") help = menu->menu();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(W().action(kCmdConnectionCheck), nullptr);
    EXPECT_EQ(W().action(kCmdConnectionCheck)->text(), QString::fromUtf8("&Connection check\u2026"));
    EXPECT_TRUE(help->actions().contains(W().action(kCmdConnectionCheck)));
    EXPECT_TRUE(help->actions().contains(W().action(kCmdAbout)));

    const QString report = RunCheck();
    EXPECT_EQ(opened_checks_, 1);
    EXPECT_EQ(dialogTitle_, "Connection check");
    EXPECT_TRUE(readOnly_);
    EXPECT_EQ(reportName_, "Connection check report");
    EXPECT_TRUE(monospaced_);
    EXPECT_GE(viewWidthInColumns_, 80);
    EXPECT_TRUE(report.contains("VELDO USB Link connection check")) << report.toStdString();
    EXPECT_TRUE(report.contains("Ports with the USB Link's ids: 1\n")) << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromStdString("  " + sim_->StablePath() + "  "))) << report.toStdString();
    EXPECT_TRUE(report.contains("    opens: yes\n")) << report.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report);
    EXPECT_TRUE(boxes_.boxes.empty());

    // The check left the port free: the link opens on the next ticks.
    Command(kCmdEsc);
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
}

// The report's font is monospaced as drawn: a preferred face that is (the platform's fixed
// font usually) is kept; a proportional one is replaced by a monospaced face at its size.
TEST(ConnectionCheckFont, IsMonospacedAsDrawn)
{
    auto monospaced = [](const QFont& font) {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('M'));
    };
    // Proportional faces (the application's own, and named ones that the test's fonts hold
    // or that fall back to the default face).
    int tried = 0;
    for (const QFont& proportional :
         {QFont(), QFont(QStringLiteral("DejaVu Sans"), 11), QFont(QStringLiteral("Arial"), 9)}) {
        SCOPED_TRACE(proportional.family().toStdString());
        if (monospaced(proportional)) continue;  // a machine whose fonts make it monospaced: nothing to replace
        ++tried;
        const QFont chosen = MonospacedFont(proportional);
        EXPECT_TRUE(monospaced(chosen)) << QFontInfo(chosen).family().toStdString();
        EXPECT_EQ(chosen.pointSizeF(), proportional.pointSizeF());
    }
    EXPECT_GT(tried, 0);  // DejaVu Sans is one of the fonts the program installs
    const QFont fixed = MonospacedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    EXPECT_TRUE(monospaced(fixed)) << QFontInfo(fixed).family().toStdString();
    const QFont kept = MonospacedFont(fixed);
    EXPECT_EQ(kept, fixed);
}

// With the link open in the window the port is reported as this program's, and the link
// is not disturbed.
TEST_F(ConnectionCheckTest, PortTheWindowHasOpenIsReportedAsItsOwn)
{
    Start(SimDevice::Esc);
    Command(kCmdEsc);
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
    const auto heartbeats = sim_->Record().Requests(SimExchange::EscHeartbeat);

    const QString report = RunCheck();
    EXPECT_TRUE(report.contains("Ports with the USB Link's ids: 1\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("    opens: yes, this program has the link open on it\n")) << report.toStdString();
    EXPECT_FALSE(report.contains("in use by")) << report.toStdString();

    Tick(2);
    EXPECT_EQ(W().controller().state, LinkState::DeviceConnected);
    EXPECT_GT(sim_->Record().Requests(SimExchange::EscHeartbeat), heartbeats);
    EXPECT_EQ(Shown(kLampUsb), kBmpLampOn);
}

// The window's own port listing (no test enumerator) reaches the simulated link through
// VELDO_EXTRA_PORTS, as the program does.
TEST_F(ConnectionCheckTest, ProgramsOwnListingTakesTheExtraPorts)
{
    Start(SimDevice::Esc);
    CDravolen_SetupDlg::Environment environment;
    environment.messageBoxes = &boxes_;
    environment.programFolder = folder_->path();
    environment.startTimer = false;
    window_.reset();
    window_ = std::make_unique<CDravolen_SetupDlg>(environment);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));

    const std::string path = sim_->StablePath();
    ASSERT_EQ(::setenv("VELDO_EXTRA_PORTS", path.c_str(), 1), 0);
    const QString report = RunCheck();
    ::unsetenv("VELDO_EXTRA_PORTS");
    EXPECT_TRUE(report.contains(QString::fromStdString("  " + path + "  Extra serial port (" + path + ")\n")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromStdString("extra#vid_10c4&pid_ea60#" + path + "\n    opens: yes\n")))
        << report.toStdString();
}

// While an update's worker owns the port the check does not run: a short message instead,
// and the update ends as it would have.
TEST_F(ConnectionCheckTest, RefusedWhileAnUpdateRuns)
{
    Start(SimDevice::Esc);
    int ended = 0;
    QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [&] { ++ended; });
    ConnectAndOpenFirmwarePage(kCmdEsc);
    SlowPackets(150);
    ChooseFirst(Page().escFirmwareList);
    ClickPage(kEscStart);
    ASSERT_EQ(Page().devices().escUpdateRequested(), 1);
    Tick();
    ASSERT_TRUE(W().IsUpdateRunning());
    // Once the worker sends lines, it holds the port.
    ASSERT_TRUE(WaitFor([&] { return !sim_->Record().packets.empty(); }));

    const QString report = RunCheck();
    EXPECT_EQ(opened_checks_, 0);
    EXPECT_TRUE(report.isEmpty());
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "The connection check is not available while an update runs.");

    ASSERT_TRUE(WaitFor([&] { return ended >= 1; }));
    EXPECT_EQ(Page().ResultBitmap(FirmwarePageIds::kEscResult), FirmwarePageIds::kBmpFinished);
    EXPECT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());

    // Afterwards it runs again.
    const QString after = RunCheck();
    EXPECT_EQ(opened_checks_, 1);
    EXPECT_TRUE(after.contains("VELDO USB Link connection check"));
}

// Another open of the link's port holds its lock: the USB lamp's tooltip says so while the
// link cannot be opened, and names the port once it is open.
TEST_F(ConnectionCheckTest, UsbLampTooltipTellsWhyTheLinkCannotBeOpened)
{
    Start(SimDevice::Esc);
    const std::string path = sim_->StablePath();
    const int holder = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    Tick();
    EXPECT_EQ(UsbTip(), "");  // no device chosen: nothing searched, nothing to say
    Command(kCmdEsc);
    const QString busy = QString::fromStdString("cannot open " + path + ": it is in use by");
    ASSERT_TRUE(TickUntil([&] { return UsbTip().startsWith(busy); }, 3)) << UsbTip().toStdString();
    EXPECT_EQ(W().controller().state, LinkState::Disconnected);
    EXPECT_EQ(Shown(kLampUsb), kBmpLampOff);
    const QString said = UsbTip();
    Tick(2);
    EXPECT_EQ(UsbTip(), said);

    ::close(holder);
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
    EXPECT_EQ(UsbTip(), QString::fromStdString("USB Link on " + path));
    EXPECT_EQ(Shown(kLampUsb), kBmpLampOn);

    // Pulled out: no port with the link's ids, and nothing known against it. Plugged in
    // again with its new port held at once: the reason is back.
    sim_->Unplug();
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::Disconnected; }, 3));
    EXPECT_EQ(UsbTip(), "");
    ASSERT_TRUE(sim_->Replug());
    const int again = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(again, 0);
    ASSERT_EQ(::flock(again, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(TickUntil([&] { return UsbTip().startsWith(busy); }, 3)) << UsbTip().toStdString();
    ::close(again);
}

}  // namespace
