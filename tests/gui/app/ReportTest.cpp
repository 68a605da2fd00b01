// Help > Save a Report…: the file a user attaches to a bug report, with the window's
// connection check, the device identified, and the last update's outcome with the record of
// its line (that update's alone); the home folder written as "~"; a place that cannot be
// written said in a message.
#include "gui/app/AppFixture.h"

#include "app/AppIds.h"
#include "support/EnvSetting.h"

using namespace AppIds;
using namespace MainWindowIds;

namespace {

class ReportTest : public AppTest {
protected:
    ReportTest()
    {
        chooseReportFile_ = [this](QWidget*, const QString&) { return chosen_; };
    }
    // Saves the report through the Help command into `path` (as if chosen in the dialog).
    void SaveReport(const std::string& path)
    {
        chosen_ = QString::fromStdString(path);
        Command(kCmdSaveReport);
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void RunEscUpdate()
    {
        const int before = ended_;
        ChooseFirst(Page().escFirmwareList);
        ClickPage(kEscStart);
        Tick();
        ASSERT_TRUE(W().IsUpdateRunning());
        ASSERT_TRUE(WaitFor([&] { return ended_ > before; }));
    }
    void StartWithChooser(SimDevice device)
    {
        Start(device);
        QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [this] { ++ended_; });
    }

    QString chosen_;
    int ended_ = 0;
};

TEST_F(ReportTest, HoldsTheDeviceAndTheLastUpdateWithItsLineAndNamesHomeAsTilde)
{
    // The program folder stands for the user's home, so its firmware file's path is in it.
    StartWithChooser(SimDevice::Esc);
    const EnvSetting home("HOME", folder_->path());
    ConnectAndOpenFirmwarePage(kCmdEsc);
    // A first update that fails at its first line, then one that finishes.
    sim_->UpdateSettings([](SimSettings& s) {
        SimFault refuse;
        refuse.kind = SimFaultKind::WrongReply;
        s.Fault(SimExchange::EscPacket) = refuse;
    });
    RunEscUpdate();
    ASSERT_EQ(Page().ResultBitmap(FirmwarePageIds::kEscResult), FirmwarePageIds::kBmpFailed);
    sim_->UpdateSettings([](SimSettings& s) { s.Fault(SimExchange::EscPacket) = {}; });
    // The failure closed the port: the link is found and the ESC identified again.
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::Disconnected; }));
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
    RunEscUpdate();
    ASSERT_EQ(Page().ResultBitmap(FirmwarePageIds::kEscResult), FirmwarePageIds::kBmpFinished);
    ASSERT_TRUE(TickUntil([&] { return Page().escNowFirmware->text() == "Vextor_V1.5"; }));
    const std::size_t boxesBefore = boxes_.boxes.size();

    const std::string path = folder_->path() + "/report.txt";
    SaveReport(path);
    EXPECT_EQ(boxes_.boxes.size(), boxesBefore);  // saved without a word
    const std::string report = ReadFile(path);
    EXPECT_EQ(report.rfind("VELDO USB Link report\nProgram: Dravolen_Setup ", 0), 0u) << report;
    EXPECT_NE(report.find("\nSystem: "), std::string::npos);
    EXPECT_NE(report.find("== Connection check ==\n"), std::string::npos);
    EXPECT_NE(report.find("This window uses the USB Link on "), std::string::npos) << report;
    EXPECT_NE(report.find("Kind: ESC\nFirmware: Vextor_V1.5\nIdentity: 0B 40 81 05 00 04 00\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("Outcome: Finished\n"), std::string::npos) << report;
    EXPECT_NE(report.find("File: ~/Firmware/Vextor_V1.5.mmc\n"), std::string::npos) << report;
    EXPECT_EQ(report.find(folder_->path()), std::string::npos) << report;

    // The trace is the last update's alone: its four lines acknowledged, none refused, and
    // no heartbeat polled after it (0xD5 is the ESC's heartbeat).
    const std::string trace = report.substr(report.find("== Trace of the last update's line ==\n"));
    EXPECT_EQ(trace.find("Outcome: Failed"), std::string::npos);
    EXPECT_NE(trace.find("write  > 3A"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("| 02 (+"), std::string::npos) << trace;  // the first update's refusals
    EXPECT_EQ(trace.find("write  > D5 "), std::string::npos) << trace;
}

TEST_F(ReportTest, AReportWithoutAnUpdateSaysSoAndAPlaceThatCannotBeWrittenIsSaid)
{
    StartWithChooser(SimDevice::Esc);
    const std::string path = folder_->path() + "/report.txt";
    SaveReport(path);
    const std::string report = ReadFile(path);
    EXPECT_NE(report.find("== Device ==\nDevice: no device is chosen in the Device menu\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("== Last update ==\nUpdate: none in this run\n"), std::string::npos) << report;
    EXPECT_TRUE(boxes_.boxes.empty());

    const std::string missing = folder_->path() + "/no such folder/report.txt";
    SaveReport(missing);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_TRUE(boxes_.boxes[0].text.startsWith(
        QString::fromStdString("The report could not be saved as \"" + missing + "\": ")))
        << boxes_.boxes[0].text.toStdString();
    EXPECT_EQ(boxes_.boxes[0].icon, MessageIcon::Error);

    // Cancelled in the dialog: nothing written, nothing said.
    SaveReport("");
    EXPECT_EQ(boxes_.boxes.size(), 1u);
}

}  // namespace
