#pragma once
// What the main window's tests share: a program folder with sample firmware files, a
// simulated link on a pseudo-terminal that the window finds through an injected port
// enumerator, recorded message boxes and browser hand-offs, and a window whose timer 1
// the tests drive by calling its handler.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CDravolen_SetupDlg.h"
#include "ui/pages/FirmwarePageIds.h"
#include "app/MainWindowIds.h"
#include "sim/DeviceSimulator.h"
#include "support/ScratchFolder.h"
#include "ui/controls/CBitComboBox.h"
#include "ui/controls/CxSkinButton.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "ui/pages/MessageBoxes.h"

// Records every box instead of showing it; the user "presses OK" at once. With `modal`
// set, each box is also shown as the program shows it (a modal box in its own loop) and
// stays until something closes it.
class RecordingBoxes : public MessageBoxes {
public:
    struct Box {
        QString text, title;
        MessageIcon icon;
        bool selectable = false;
    };
    void Show(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override
    {
        boxes.push_back({text, title, icon});
        if (modal) DefaultMessageBoxes().Show(owner, text, title, icon);
    }
    void ShowSelectable(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override
    {
        boxes.push_back({text, title, icon, true});
        if (modal) DefaultMessageBoxes().ShowSelectable(owner, text, title, icon);
    }
    // Records the question and gives `answer`.
    bool Ask(QWidget*, const QString& text, const QString& title) override
    {
        questions.push_back({text, title, MessageIcon::None});
        return answer;
    }
    std::vector<Box> boxes;
    std::vector<Box> questions;
    bool answer = false;
    bool modal = false;
};

// A few Intel HEX records of a small ESC firmware, and a program card image of two records.
inline const std::vector<std::string> kEscSampleLines = {
    ":020000040000FA",
    ":10000000BA011217E0F578C2AC2C6E4B10A1D04AA1",
    ":10001000C0FFEE0012345678DEADBEEF0011223381",
    ":00000001FF",
};
inline const std::string kCardSample = "0003AABBCC0004DDEEFF00";

class ProgramFolder {
public:
    explicit ProgramFolder(bool withInformation = true)
    {
        std::string esc;
        for (const auto& line : kEscSampleLines) esc += line + "\r\n";
        Write("Firmware/Vextor_V1.5.mmc", esc);
        Write("Firmware/KVR_V1.40.xup", kCardSample + "\r\n");
        if (withInformation) Write("FirmwareInformation.txt", "Sample firmware notes\r\nSecond line\r\n");
    }
    void Write(const std::string& name, const std::string& bytes) const { scratch_.Write(name, bytes); }
    const std::string& path() const { return scratch_.path(); }

private:
    ScratchFolder scratch_;
};

// A window's environment with the folder's files, no timer and no port to find.
inline CDravolen_SetupDlg::Environment NoLinkEnvironment(const ProgramFolder& folder)
{
    CDravolen_SetupDlg::Environment environment;
    environment.programFolder = folder.path();
    environment.startTimer = false;
    environment.enumerate = [](SSerInfoList& ports) { ports.clear(); };
    return environment;
}

class AppTest : public ::testing::Test {
protected:
    // Called by each test with the device it wants behind the link.
    void Start(SimDevice device = SimDevice::Esc, bool withInformation = true)
    {
        folder_ = std::make_unique<ProgramFolder>(withInformation);
        SimSettings settings;
        settings.device = device;
        settings.identityAfterUpdate = std::array<std::uint8_t, 7>{0x0B, 0x40, 0x81, 0x05, 0x00, 0x04, 0x00};
        sim_ = std::make_unique<DeviceSimulator>(settings);
        ASSERT_TRUE(sim_->Start());

        CDravolen_SetupDlg::Environment environment;
        environment.messageBoxes = &boxes_;
        environment.openBrowser = [this](const QUrl& url) { opened_.push_back(url.toString()); };
        environment.openFolder = openFolder_;
        environment.programFolder = folder_->path();
        environment.userFirmwareFolder = userFirmwareFolder_;
        environment.chooseReportFile = chooseReportFile_;
        environment.startTimer = false;
        // The link is the only port: a CP210x device path, named by the simulator's path.
        environment.enumerate = [this](SSerInfoList& ports) {
            ports.clear();
            if (linkPlugged_ && sim_->IsPlugged()) {
                const std::string path = sim_->StablePath();
                ports.push_back({"extra#vid_10c4&pid_ea60#" + path, "Extra serial port (" + path + ")"});
            }
        };
        window_ = std::make_unique<CDravolen_SetupDlg>(environment);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void TearDown() override
    {
        window_.reset();
        sim_.reset();
        folder_.reset();
    }

    CDravolen_SetupDlg& W() { return *window_; }
    CFirmwareUpdate& Page() { return *window_->firmwarePage(); }
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            window_->OnTimer(MainWindowIds::kTimerPoll);
            QCoreApplication::processEvents();
        }
    }
    void Command(int id) { window_->action(id)->trigger(); }
    int Shown(int id) { return window_->shownBitmap(id); }
    std::array<int, 3> Lamps()
    {
        return {Shown(MainWindowIds::kLampUsb), Shown(MainWindowIds::kLampEsc), Shown(MainWindowIds::kLampCard)};
    }
    // Ticks until the condition holds, at most about `limit` ticks.
    template <typename F> bool TickUntil(F condition, int limit = 40)
    {
        for (int i = 0; i < limit && !condition(); ++i) Tick();
        return condition();
    }
    void ClickSelector(int id)
    {
        QTest::mouseClick(window_->selector(id), Qt::LeftButton, {}, QPoint(100, 12));
        QCoreApplication::processEvents();  // the radio group's queued unchecks
    }
    // Chooses the first entry of a chooser with the keyboard.
    void ChooseFirst(CBitComboBox* chooser)
    {
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Down);
    }
    void ClickPage(const QPoint& point) { QTest::mouseClick(&Page(), Qt::LeftButton, {}, point); }
    // Connects to the chosen device and opens the firmware page with the device identified.
    void ConnectAndOpenFirmwarePage(int command)
    {
        Command(command);
        ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
        ClickSelector(MainWindowIds::kSelectorFirmware);
        ASSERT_TRUE(Page().isVisible());
    }
    // Runs an ESC update with acknowledgements `delayMs` late, so that it is still running
    // when the test acts; updatesEnded_ counts the updates that have ended.
    void StartSlowEscUpdate(std::uint32_t delayMs = 150)
    {
        QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [this] { ++updatesEnded_; });
        ConnectAndOpenFirmwarePage(MainWindowIds::kCmdEsc);
        sim_->UpdateSettings([delayMs](SimSettings& s) {
            SimFault late;
            late.kind = SimFaultKind::LateReply;
            late.delayMs = delayMs;
            s.Fault(SimExchange::EscPacket) = late;
        });
        ChooseFirst(Page().escFirmwareList);
        ClickPage(kEscStart);
        Tick();
        ASSERT_TRUE(W().IsUpdateRunning());
    }
    // Waits (processing events) until the condition holds; a generous bound.
    template <typename F> static bool WaitFor(F condition, int timeoutMs = 30000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    static constexpr QPoint kEscStart{515, 142};
    static constexpr QPoint kCardStart{515, 392};

    RecordingBoxes boxes_;
    std::vector<QString> opened_;
    // The file manager: records the folder it is asked to show; a test that leaves it empty
    // gets the desktop's (under the offscreen platform there is none).
    std::function<bool(const QUrl&)> openFolder_ = [this](const QUrl& url) {
        opened_.push_back(url.toString());
        return true;
    };
    bool linkPlugged_ = true;
    std::string userFirmwareFolder_;  // none unless a test gives one
    // Where Help > Save a Report… saves; empty: the window's own dialog.
    std::function<QString(QWidget*, const QString&)> chooseReportFile_;
    int updatesEnded_ = 0;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<DeviceSimulator> sim_;
    std::unique_ptr<CDravolen_SetupDlg> window_;
};
