#pragma once
// The main window: a skinned left panel (logos, the two page selectors, the device
// prompt and the three connection lamps), the menu bar (File, Device, Help) and the page
// area with the support, ESC setup and firmware update pages. It carries the link
// controller and the update session, drives them from timer 1 and shows what they report
// on its controls and pictures. Everything an update's worker does to the window is
// carried to the window's thread; the window's thread never waits for the device.
#include <QDialog>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "firmware/ProblemReport.h"
#include "firmware/TimeLeft.h"
#include "firmware/UpdateSession.h"
#include "firmware/UpdateView.h"
#include "link/LinkController.h"
#include "link/LinkView.h"
#include "app/FirmwareFolderDrop.h"
#include "app/PracticeDevice.h"
#include "app/PracticeMessageBoxes.h"
#include "app/WindowThreadHandOver.h"
#include "ui/pages/BrowserHandOff.h"

class CEscSetup;
class CFirmwareUpdate;
class DesktopProgress;
class CUserSupport;
class CxSkinButton;
class MessageBoxes;
class QAction;
class QLabel;
class QMenuBar;

class CDravolen_SetupDlg : public QDialog, public LinkView, public UpdateView {
    Q_OBJECT
public:
    // What the window uses of its surroundings; every empty member takes the production
    // default (tests put their own in).
    struct Environment {
        MessageBoxes* messageBoxes = nullptr;  // modal message boxes
        BrowserOpener openBrowser;             // the desktop's browser
        // The desktop's file manager on a folder; false when it could not be started
        // (QDesktopServices::openUrl).
        std::function<bool(const QUrl&)> openFolder;
        LinkController::PortEnumerator enumerate;  // the machine's serial ports (+ VELDO_EXTRA_PORTS)
        std::string programFolder;                 // the running program's folder
        std::string userFirmwareFolder;            // the user's Firmware folder (firmware/DataFolders.h)
        bool startTimer = true;                    // false: tests call OnTimer themselves
        // The port to use alone as the USB Link (--port); empty: the search finds one.
        std::string port;
        // Asks where a report is to be saved, suggesting `suggested`; empty when the user
        // cancels (QFileDialog).
        std::function<QString(QWidget* parent, const QString& suggested)> chooseReportFile;
    };

    // The window's client area (below the menu bar): what a 1250 x 670 window leaves with
    // a fixed dialog frame of 3 pixels and a 23-pixel caption.
    static constexpr int kOuterWidth = 1250;
    static constexpr int kOuterHeight = 670;
    static constexpr int kClientWidth = 1244;
    static constexpr int kClientHeight = 621;
    static constexpr const char* kTitle = "Dravolen Racing VELDO USB Link V2.4";

    CDravolen_SetupDlg();
    explicit CDravolen_SetupDlg(Environment environment);
    ~CDravolen_SetupDlg() override;

    // Timer 1's handler: the link's poll, the start of a requested update, the prompt.
    void OnTimer(int timer);

    // Commands of the menu (and the system menu's About, 0x0010).
    void OnCommand(int commandId);
    void OnSysCommand(int commandId);
    void OnSelectSupport();
    void OnSelectFirmware();
    void OnExit();
    void OnAbout();
    void OnConnectionCheck();
    void OnImportSettings() {}
    // Help > Save a Report…: asks where, and writes the report there (MakeReport).
    void OnSaveReport();
    // The report for a bug report (firmware/ProblemReport.h) as this window would save it now.
    std::string MakeReport();
    // Device > Practice with a simulated ESC / program card: starts the practice device of
    // `kind` and chooses it, or ends the practice when it runs with that kind already.
    void OnPractice(PracticeDevice::Kind kind);
    // Ends the practice: its device stops, no device is chosen, the marks go.
    void EndPractice();
    bool IsPractising() const { return practice_.Running(); }
    // Opens the user's Firmware folder (made when missing) in the desktop's file manager;
    // when none can be started, a box shows the folder's path to copy.
    void OnOpenFirmwareFolder();
    // Firmware files dropped on the window (also for tests).
    FirmwareFolderDrop& firmwareDrop() { return *firmwareDrop_; }

    // True from the start of an update's worker until the worker has ended.
    bool IsUpdateRunning() const { return updates_->Running(); }

    // LinkView (window thread)
    void ShowLamp(Lamp lamp, bool on) override;
    void ShowPrompt(bool dim) override;
    bool IsDeviceItemChecked(DeviceMenuItem item) override;
    void CheckDeviceItem(DeviceMenuItem item, bool checked) override;
    void ShowDeviceChosen(bool chosen) override;
    // LinkView and UpdateView: any thread
    void StartPolling(unsigned periodMs) override;
    void StopPolling() override;
    // UpdateView (any thread; carried to the window's thread)
    void ShowProgress(UpdateDevice device, const std::string& percent) override;
    void ShowProgressArea(UpdateDevice device, bool show) override;
    void ShowFinalCheck(UpdateDevice device, std::uint32_t ms) override;
    // The time left in the progress display's tooltip and accessible description, and the
    // progress on the desktop's launcher entry or taskbar button.
    void ShowTransfer(UpdateDevice device, const TransferProgress& progress) override;
    void ShowResultArea(UpdateDevice device, bool show) override;
    void ShowResult(UpdateDevice device, UpdateResult result) override;
    void RepaintPage() override;
    void ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon) override;

    // Parts, for the tour and the tests.
    LinkController& controller() { return *controller_; }
    UpdateSession& updates() { return *updates_; }
    CUserSupport* supportPage() const { return supportPage_; }
    CEscSetup* escSetupPage() const { return escSetupPage_; }
    CFirmwareUpdate* firmwarePage() const { return firmwarePage_; }
    CxSkinButton* selector(int id) const;
    QWidget* control(int id) const;  // left panel controls by number, 1008 the page area
    QWidget* clientArea() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QAction* action(int commandId) const;
    int shownBitmap(int controlId) const;  // the bitmap a lamp or the prompt shows
    const QTimer& timer1() const { return timer1_; }

signals:
    void progressTextChanged(int controlId, const QString& text);
    void updateEnded();
    void aboutBoxOpened(QDialog* box);
    void connectionCheckOpened(QDialog* box);

public slots:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu();
    void BuildLeftPanel();
    void OnInitDialog();
    // The full path of the file the device's section has chosen.
    std::string UpdateFilePath(UpdateDevice device) const;
    MessageBoxes& Boxes() const;
    // Runs `work` on the window's thread; from another thread, with `wait`, blocks until it
    // has run (or until the window is going away).
    void RunOnWindowThread(std::function<void()> work, bool wait);
    // After a tick: the USB lamp's tooltip tells why the link cannot be opened, looked up
    // again only when the link's state or its last search's outcome has changed.
    void ShowLinkProblem();
    // The progress display's description with the time left after it.
    static QString WithTimeLeft(const QString& description, std::uint64_t seconds);
    // Window thread: the progress display's note in the check before Finished, with its
    // time left; and the next second of that countdown, shown when it changes.
    void ShowCheckingNote(int id, std::uint64_t seconds);
    void CountDownTheCheck();
    // The connection check's report; the port this window has open is reported as such.
    std::string MakeConnectionReport();
    // The ports the link's search sees: the practice device's alone while practising, the
    // port of --port alone when given, else the machine's.
    void ListSearchPorts(SSerInfoList& ports);
    // The practice's marks on the lamps' tooltips, the "Now Firmware" fields and the menu.
    void ShowPracticeMarks();
    // The Device menu's practice items and the window's state for an update that has ended
    // (the armed failure is spent; the report's last update is this one).
    void NoteUpdateEnded(const UpdateSession::Ending& ending, const std::string& trace);

    Environment environment_;
    // The core's device table: the firmware page shows and writes it, the link names the
    // devices in it, the updates read and clear its requests.
    DeviceTable devices_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    QWidget* pageArea_ = nullptr;
    CUserSupport* supportPage_ = nullptr;
    CEscSetup* escSetupPage_ = nullptr;
    CFirmwareUpdate* firmwarePage_ = nullptr;
    CxSkinButton* supportSelector_ = nullptr;
    CxSkinButton* firmwareSelector_ = nullptr;
    std::map<int, QWidget*> controls_;
    std::map<int, int> shownBitmaps_;
    std::map<int, QAction*> actions_;
    QTimer timer1_;
    std::unique_ptr<LinkController> controller_;
    std::unique_ptr<UpdateSession> updates_;
    LinkController::PortEnumerator enumerate_;

    // What the USB lamp's tooltip was last worked out from.
    struct LinkProblemBasis {
        LinkState state = LinkState::Disconnected;
        SerialLine::OpenError failure;
        std::size_t candidates = 0;
        std::string path;
        bool practising = false;
    };
    std::optional<LinkProblemBasis> problemBasis_;

    // The practice device, and the boxes that name it in their titles while it runs.
    PracticeDevice practice_;
    mutable PracticeMessageBoxes practiceBoxes_;
    // The update running now: its file; and the last update that ended, for the report.
    std::string runningUpdateFile_;
    std::optional<ProblemReportFacts::Update> lastUpdate_;

    FirmwareFolderDrop* firmwareDrop_ = nullptr;
    // The running update's time left, worked out on its worker as its figures come, and the
    // whole seconds of it shown last (firmware/TimeLeft.h).
    std::mutex timeLeftMutex_;
    std::optional<TimeLeft> timeLeft_;
    std::optional<std::uint64_t> shownSecondsLeft_;
    // Window thread: counts the check before Finished down on the display it runs on, as
    // no figures come from the worker while the check listens.
    QTimer checkCountdown_;
    int checkingDisplay_ = 0;
    // Window thread: the desktop's own display of the progress.
    std::unique_ptr<DesktopProgress> desktopProgress_;
    // Work an update's worker hands to the window's thread.
    WindowThreadHandOver* handOver_ = nullptr;
};
