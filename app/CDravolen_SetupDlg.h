#pragma once
// The main window: a skinned left panel (logos, the two page selectors, the device
// prompt and the three connection lamps), the menu bar (File, Device, Help) and the page
// area with the support, ESC setup and firmware update pages. It carries the link
// controller, drives it from timer 1, and starts a requested firmware update on a worker
// thread. Everything the worker does to the window is carried to the window's thread;
// the window's thread never waits for the device.
#include <QDialog>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "firmware/UpdateHost.h"
#include "link/LinkController.h"
#include "link/LinkHost.h"
#include "ui/pages/BrowserHandOff.h"

class CEscSetup;
class CFirmwareUpdate;
class CUserSupport;
class CxSkinButton;
class MessageBoxes;
class QAction;
class QLabel;
class QMenuBar;

class CDravolen_SetupDlg : public QDialog, public LinkHost, public UpdateHost {
    Q_OBJECT
public:
    // What the window uses of its surroundings; every empty member takes the production
    // default (tests put their own in).
    struct Environment {
        MessageBoxes* messageBoxes = nullptr;       // modal message boxes
        BrowserOpener openBrowser;                  // the desktop's browser
        LinkController::PortEnumerator enumerate;   // the machine's serial ports (+ VELDO_EXTRA_PORTS)
        std::string programFolder;                  // the running program's folder
        bool startTimer = true;                     // false: tests call OnTimer themselves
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
    void StartRequestedUpdate();

    // Commands of the menu (and the system menu's About, 0x0010).
    void OnCommand(int commandId);
    void OnSysCommand(int commandId);
    void OnSelectSupport();
    void OnSelectFirmware();
    void OnExit();
    void OnAbout();
    void OnConnectionCheck();
    void OnImportSettings() {}

    // True from the start of an update's worker until the worker has ended.
    bool IsUpdateRunning() const { return updateRunning_; }

    // LinkHost (window thread)
    void SetLampBitmap(int lampId, int bitmapId) override;
    void PaintPromptBitmap(int controlId, int bitmapId) override;
    bool IsMenuItemChecked(int commandId) override;
    void SetMenuItemChecked(int commandId, bool checked) override;
    void EnableControl(int controlId, bool enable) override;
    void CheckSelector(int controlId) override;
    void ShowPage(int pageId, bool show) override;
    // LinkHost and UpdateHost: any thread
    void StartTimer1(unsigned periodMs) override;
    void StopTimer1() override;
    // UpdateHost (any thread; carried to the window's thread)
    void SetProgressText(int controlId, const std::string& text) override;
    void ShowControl(int controlId, bool show) override;
    void SetResultBitmap(int controlId, int bitmapId) override;
    void InvalidatePage() override;
    void ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) override;

    // Parts, for the tour and the tests.
    LinkController& controller() { return *controller_; }
    CUserSupport* supportPage() const { return supportPage_; }
    CEscSetup* escSetupPage() const { return escSetupPage_; }
    CFirmwareUpdate* firmwarePage() const { return firmwarePage_; }
    CxSkinButton* selector(int id) const;
    QWidget* control(int id) const;        // left panel controls by number, 1008 the page area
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
    enum class UpdateKind { Esc, Card };
    void BuildMenu();
    void BuildLeftPanel();
    void OnInitDialog();
    void StartUpdate(UpdateKind kind);
    MessageBoxes& Boxes() const;
    // Runs `work` on the window's thread; from another thread, waits until it has run
    // (or until the window is going away).
    void RunOnWindowThread(std::function<void()> work, bool wait);
    bool OnWindowThread() const;
    // Runs the work other threads have handed over, in the order it was handed over.
    Q_INVOKABLE void RunHandedOverWork();
    // After a tick: the USB lamp's tooltip tells why the link cannot be opened, looked up
    // again only when the link's state or its last search's outcome has changed.
    void ShowLinkProblem();
    // The connection check's report; the port this window has open is reported as such.
    std::string MakeConnectionReport();

    Environment environment_;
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
    LinkController::PortEnumerator enumerate_;

    // What the USB lamp's tooltip was last worked out from.
    struct LinkProblemBasis {
        LinkState state = LinkState::Disconnected;
        SerialLine::OpenError failure;
        std::size_t candidates = 0;
    };
    std::optional<LinkProblemBasis> problemBasis_;

    // Work handed to the window's thread. The hand-over is our own mutex, not the event
    // queue's, so the thread sanitizer sees it too (Qt's own locks are invisible to it).
    std::mutex handOverMutex_;
    std::deque<std::function<void()>> handedOver_;

    std::thread worker_;
    std::atomic<bool> updateRunning_{false};
    std::atomic<bool> workerHoldsPort_{false};
    std::atomic<bool> closing_{false};
};
