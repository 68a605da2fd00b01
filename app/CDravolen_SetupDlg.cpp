#include "app/CDravolen_SetupDlg.h"
#include "app/DesktopProgress.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <sys/stat.h>

#include "app/AppIds.h"
#include "app/CAboutDlg.h"
#include "app/CConnectionCheckDlg.h"
#include "app/KeepFixedSize.h"
#include "firmware/DataFolders.h"
#include "platform/FileSystem.h"
#include "firmware/FirmwareCatalogue.h"
#include "link/ConnectionDiagnosis.h"
#include "link/LinkTrace.h"
#include "app/LampNames.h"
#include "app/MainWindowIds.h"
#include "app/MenuMnemonics.h"
#include "app/PortOption.h"
#include "app/WindowLanguage.h"
#include "link/SerialPortEnumeration.h"
#include "ui/controls/AccessibleParts.h"
#include "ui/controls/Bitmaps.h"
#include "ui/controls/CFocusMark.h"
#include "ui/controls/ControlConstants.h"
#include "ui/controls/CxSkinButton.h"
#include "ui/pages/CEscSetup.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "ui/pages/CUserSupport.h"
#include "ui/pages/DialogUnits.h"
#include "ui/pages/MessageBoxes.h"

using namespace AppIds;
using namespace MainWindowIds;

namespace {

// Said when the user tries to close the window while an update is writing a device.
constexpr const char* kUpdateRunningText = QT_TRANSLATE_NOOP(
    "CDravolen_SetupDlg", "A firmware update is running. Please wait until it has ended before closing the program.");

// Said instead of the connection check while an update's worker owns the port.
constexpr const char* kConnectionCheckUnavailableText =
    QT_TRANSLATE_NOOP("CDravolen_SetupDlg", "The connection check is not available while an update runs.");

// The USB lamp's tooltip while practising, and the connection check's report then.
constexpr const char* kPracticeUsbTip = QT_TRANSLATE_NOOP(
    "CDravolen_SetupDlg", "Simulated USB Link (practice): no real port is used. End the practice in the Device menu.");
constexpr const char* kPracticeCheckText = QT_TRANSLATE_NOOP(
    "CDravolen_SetupDlg",
    "Practice with a simulated device: the window uses no real port, and the connection check opens none while the "
    "practice runs. End the practice in the Device menu to check the USB Link.");

// Said when no file manager could be started on the user's Firmware folder; %1 is its path.
constexpr const char* kFolderNotOpenedText = QT_TRANSLATE_NOOP(
    "CDravolen_SetupDlg", "Your firmware folder could not be shown in a file manager. You will find it here:\n\n%1");

// The left panel's bitmap controls: number, bitmap, place in client pixels.
struct PanelPicture {
    int id, bitmap, x, y, width, height;
};
constexpr PanelPicture kPanelPictures[] = {
    {kSeparatorTop, kBmpSeparator, 5, 75, 200, 5},     {kSeparatorMiddle, kBmpSeparator, 5, 110, 200, 5},
    {kSeparatorPrompt, kBmpSeparator, 5, 280, 200, 5}, {kPrompt, kBmpPromptBright, 30, 290, 160, 46},
    {kSeparatorLamps, kBmpSeparator, 5, 340, 200, 5},  {kLampHeading, kBmpLampHeading, 20, 360, 200, 12},
    {kLampUsb, kBmpLampOff, 30, 380, 26, 24},          {kLampEsc, kBmpLampOff, 30, 410, 26, 24},
    {kLampCard, kBmpLampOff, 30, 440, 26, 24},         {kLampLabels, kBmpLampLabels, 60, 390, 150, 70},
    {kMakerLogo, kBmpMakerLogo, 30, 530, 160, 80},
};

// What a screen reader meets in the left panel: the selectors as page buttons, the lamps
// as status indicators, the prompt and the lamps' heading as their words; the logos,
// separators and the lamps' labels (carried by the lamps' names) are left out.
void DescribeLeftPanel(QWidget* client, const std::map<int, QWidget*>& controls)
{
    SetAccessiblePart(client, AccessiblePart::Container);
    for (int id :
         {kFamilyLogo, kSeparatorTop, kSeparatorMiddle, kSeparatorPrompt, kSeparatorLamps, kLampLabels, kMakerLogo})
        SetAccessiblePart(controls.at(id), AccessiblePart::Decoration);
    const auto text = [](const char* english) { return QCoreApplication::translate("CDravolen_SetupDlg", english); };
    SetAccessiblePart(controls.at(kPrompt), AccessiblePart::Text,
                      text(QT_TRANSLATE_NOOP("CDravolen_SetupDlg", "Select a device: ESC or Program Card")));
    SetAccessiblePart(controls.at(kLampHeading), AccessiblePart::Heading,
                      text(QT_TRANSLATE_NOOP("CDravolen_SetupDlg", "Device connection status")));
    for (int id : {kLampUsb, kLampEsc, kLampCard})
        SetAccessiblePart(controls.at(id), AccessiblePart::StatusLamp, LampName(id, false));
    SetAccessiblePart(controls.at(kSelectorSupport), AccessiblePart::PageButton,
                      text(QT_TRANSLATE_NOOP("CDravolen_SetupDlg", "User Support")));
    controls.at(kSelectorSupport)
        ->setAccessibleDescription(text(QT_TRANSLATE_NOOP("CDravolen_SetupDlg", "Shows the user support page")));
    SetAccessiblePart(controls.at(kSelectorFirmware), AccessiblePart::PageButton,
                      text(QT_TRANSLATE_NOOP("CDravolen_SetupDlg", "Firmware")));
    controls.at(kSelectorFirmware)
        ->setAccessibleDescription(text(QT_TRANSLATE_NOOP("CDravolen_SetupDlg", "Shows the firmware update page")));
}

}  // namespace

CDravolen_SetupDlg::CDravolen_SetupDlg() : CDravolen_SetupDlg(Environment{}) {}

CDravolen_SetupDlg::CDravolen_SetupDlg(Environment environment)
    : QDialog(nullptr), environment_(std::move(environment)),
      practiceBoxes_(
          [this]() -> MessageBoxes& {
              return environment_.messageBoxes ? *environment_.messageBoxes : DefaultMessageBoxes();
          },
          [this] { return practice_.Running(); })
{
    // A captioned window with system menu and minimise box; no maximise box, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(TemplateFont(QStringLiteral("MS Shell Dlg"), 9));

    handOver_ = new WindowThreadHandOver(this);
    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, [this] { OnTimer(kTimerPoll); });
    connect(&checkCountdown_, &QTimer::timeout, this, [this] { CountDownTheCheck(); });

    BuildMenu();
    // The window's background (and so the support page's) is black; the menu bar keeps
    // the platform's look.
    client_ = new QWidget(this);
    client_->setAutoFillBackground(true);
    QPalette black = client_->palette();
    black.setColor(QPalette::Window, Qt::black);
    client_->setPalette(black);
    BuildLeftPanel();
    OnInitDialog();
    // Above every other control, so it is made last.
    new CFocusMark(this);
    KeepFixedSize::Attach(this);
}

CDravolen_SetupDlg::~CDravolen_SetupDlg()
{
    // A worker that is still running is waited for: it ends on its own bounded device
    // waits; whatever it still asks of the window is no longer carried out.
    handOver_->Close();
    timer1_.stop();
    updates_.reset();
    if (controller_) controller_->port.Close();
    devices_.refresh = nullptr;
}

void CDravolen_SetupDlg::BuildMenu()
{
    menuBar_ = new QMenuBar(this);
    auto add = [this](QMenu* menu, int id, const QString& text, bool checkable) {
        QAction* a = menu->addAction(text);
        a->setCheckable(checkable);
        actions_[id] = a;
        // A checkable item's mark is the link controller's to set: undo Qt's own toggle
        // before the command runs, so the command sees the mark as it stood.
        connect(a, &QAction::triggered, this, [this, a, id, checkable](bool checked) {
            if (checkable) a->setChecked(!checked);
            OnCommand(id);
        });
    };
    // Each menu and item has its access letter (Alt+F, then X for Exit).
    QMenu* file = menuBar_->addMenu(tr("&File"));
    add(file, kCmdOpenFirmwareFolder, tr("Open Firmware &Folder…"), false);
    file->addSeparator();
    add(file, kCmdImportSettings, tr("&Import Settings"), false);
    add(file, kCmdExportSettings, tr("&Export Settings"), false);
    // Settings cannot be imported or exported yet: shown, but not offered.
    actions_[kCmdImportSettings]->setEnabled(false);
    actions_[kCmdExportSettings]->setEnabled(false);
    file->addSeparator();
    add(file, kCmdExit, tr("E&xit"), false);
    QMenu* device = menuBar_->addMenu(tr("&Device"));
    add(device, kCmdEsc, tr("&Esc"), true);
    add(device, kCmdProgramCard, tr("&Program Card"), true);
    add(device, kCmdFixMode, tr("&Fix Mode"), true);
    // The practice device: the simulator inside the program, for trying every step.
    device->addSeparator();
    add(device, kCmdPracticeEsc, tr("Practice with a &simulated ESC"), true);
    add(device, kCmdPracticeCard, tr("Practice with a simulated program &card"), true);
    add(device, kCmdPracticeFail, tr("&Let the next practice update fail"), true);
    for (int id : {kCmdPracticeEsc, kCmdPracticeCard}) actions_[id]->setEnabled(PracticeDevice::Available());
    actions_[kCmdPracticeFail]->setEnabled(false);  // while practising
    QMenu* help = menuBar_->addMenu(tr("&Help"));
    add(help, kCmdConnectionCheck, tr("&Connection check…"), false);
    add(help, kCmdSaveReport, tr("Save a &Report…"), false);
    add(help, kCmdAbout, tr("&About"), false);
    new MenuMnemonics(menuBar_);
}

void CDravolen_SetupDlg::BuildLeftPanel()
{
    // The product-family logo stays at its template place (19, 10 dialog units).
    const DialogBaseUnits units = BaseUnitsOf(font());
    auto* familyLogo = new QLabel(client_);
    familyLogo->setPixmap(LoadBitmapResource(kBmpFamilyLogo, familyLogo->devicePixelRatioF()));
    familyLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QRect logoPlace = MapDialogRect(units, 19, 10, 0, 0);
    familyLogo->setGeometry(QRect(logoPlace.topLeft(), familyLogo->pixmap().isNull()
                                                           ? QSize(170, 50)
                                                           : familyLogo->pixmap().deviceIndependentSize().toSize()));
    controls_[kFamilyLogo] = familyLogo;

    for (const PanelPicture& p : kPanelPictures) {
        auto* picture = new QLabel(client_);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setPixmap(LoadBitmapResource(p.bitmap, picture->devicePixelRatioF()));
        controls_[p.id] = picture;
        shownBitmaps_[p.id] = p.bitmap;
    }

    supportSelector_ = new CxSkinButton(client_);
    supportSelector_->Attach(ButtonStyle::kAutoRadioButton);
    connect(supportSelector_, &QAbstractButton::clicked, this, [this] { OnSelectSupport(); });
    firmwareSelector_ = new CxSkinButton(client_);
    firmwareSelector_->Attach(ButtonStyle::kAutoRadioButton);
    connect(firmwareSelector_, &QAbstractButton::clicked, this, [this] { OnSelectFirmware(); });
    controls_[kSelectorSupport] = supportSelector_;
    controls_[kSelectorFirmware] = firmwareSelector_;

    pageArea_ = new QWidget(client_);
    controls_[kPageArea] = pageArea_;
    DescribeLeftPanel(client_, controls_);
}

void CDravolen_SetupDlg::OnInitDialog()
{
    setWindowIcon(ApplicationIcon());
    setWindowTitle(QString::fromLatin1(kTitle));

    // The outer size is 1250 x 670; the client area below the menu bar is what such a
    // window keeps inside its frame. Centred on the screen by its outer size.
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, kClientWidth, menuHeight);
    client_->setGeometry(0, menuHeight, kClientWidth, kClientHeight);
    setFixedSize(kClientWidth, menuHeight + kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
    }

    pageArea_->hide();
    pageArea_->setGeometry(250, 0, 985, 620);

    CUserSupport::Options supportOptions;
    supportOptions.configPath =
        environment_.programFolder.empty() ? std::string() : environment_.programFolder + "/config.ini";
    supportOptions.openBrowser = environment_.openBrowser;
    supportPage_ = new CUserSupport(pageArea_, supportOptions);
    escSetupPage_ = new CEscSetup(pageArea_);
    CFirmwareUpdate::Options firmwareOptions;
    firmwareOptions.programFolder = environment_.programFolder;
    firmwareOptions.messageBoxes = &practiceBoxes_;
    firmwareOptions.userFirmwareFolder = environment_.userFirmwareFolder;
    firmwareOptions.language = WindowLanguage::Installed().toStdString();
    firmwareOptions.devices = &devices_;
    firmwarePage_ = new CFirmwareUpdate(pageArea_, firmwareOptions);
    firmwareDrop_ = new FirmwareFolderDrop(
        this, firmwarePage_, [this]() -> MessageBoxes& { return Boxes(); },
        [this] { return updates_->RunningDevice(); });

    // Every page covers the page area, its top edge 10 pixels above it.
    const QRect area = pageArea_->rect();
    for (QWidget* page : {static_cast<QWidget*>(supportPage_), static_cast<QWidget*>(escSetupPage_),
                          static_cast<QWidget*>(firmwarePage_)})
        page->setGeometry(area.left(), area.top() - 10, area.width(), area.height() + 10);
    supportPage_->show();
    escSetupPage_->hide();
    firmwarePage_->hide();
    pageArea_->show();

    for (const PanelPicture& p : kPanelPictures) controls_.at(p.id)->setGeometry(p.x, p.y, p.width, p.height);

    supportSelector_->LoadSkin(kBmpSupportNormal, kBmpSupportPressed, kBmpSupportHover);
    supportSelector_->setGeometry(30, 78, 200, 25);
    supportSelector_->setEnabled(true);
    supportSelector_->SetCheck(true);
    firmwareSelector_->LoadSkin(kBmpFirmwareNormal, kBmpFirmwarePressed, kBmpFirmwareHover);
    firmwareSelector_->setGeometry(30, 113, 200, 25);
    firmwareSelector_->setEnabled(false);

    enumerate_ = environment_.enumerate;
    if (!enumerate_) enumerate_ = [](SSerInfoList& ports) { EnumerateSerialPorts(ports); };
    controller_ = std::make_unique<LinkController>(*this, devices_.identity,
                                                   [this](SSerInfoList& ports) { ListSearchPorts(ports); });
    updates_ = std::make_unique<UpdateSession>(*controller_, devices_, *this);
    updates_->OnEnded([this](const UpdateSession::Ending& ending) {
        // The record of the run's line ends with the run (on the worker's thread, before
        // the port is polled again); a request that ended at its check had none.
        LinkTrace& record = LinkTrace::OfLastUpdate();
        const bool recorded = record.IsOn();
        record.Stop();
        const std::string trace = recorded ? record.MemoryText() : std::string();
        RunOnWindowThread(
            [this, ending, trace, recorded] {
                if (recorded) NoteUpdateEnded(ending, trace);
                emit updateEnded();
            },
            false);
    });
    updates_->OnStarted([this] {
        // Before the worker's first byte: it waits for this thread to stop the polling.
        if (const std::optional<UpdateDevice> device = updates_->RunningDevice())
            runningUpdateFile_ = UpdateFilePath(*device);
        LinkTrace::OfLastUpdate().StartInMemory();
        handOver_->CollectWhile([this] { return updates_->WorkerAlive(); });
    });
    // The worker names the new firmware after an update: the edits are rewritten here.
    devices_.refresh = [this] { RunOnWindowThread([this] { firmwarePage_->UpdateData(); }, false); };
    // Asked on this thread (the timer's), before an ESC file that looks damaged, or a file
    // for another model than the identified device, is sent.
    updates_->OnFileQuestion([this](const std::string& question) {
        return Boxes().Ask(this, QString::fromStdString(question), QString::fromLatin1(kMessageTitle));
    });

    if (environment_.startTimer) timer1_.start(static_cast<int>(LinkController::kStartPeriodMs));
}

// ---- Timer 1 ----

void CDravolen_SetupDlg::OnTimer(int timer)
{
    if (timer != kTimerPoll) return;
    // The session polls only while no update holds the port, then starts an update the
    // page asks for (one at a time), then blinks the prompt.
    updates_->Tick([this](UpdateDevice device) { return UpdateFilePath(device); });
    ShowLinkProblem();
}

void CDravolen_SetupDlg::ShowLinkProblem()
{
    const LinkProblemBasis now{controller_->state.load(), controller_->LastOpenFailure(), controller_->CandidateCount(),
                               controller_->port.Path(), practice_.Running()};
    if (problemBasis_ && problemBasis_->state == now.state && problemBasis_->failure.failure == now.failure.failure &&
        problemBasis_->failure.systemError == now.failure.systemError && problemBasis_->candidates == now.candidates &&
        problemBasis_->path == now.path && problemBasis_->practising == now.practising)
        return;
    problemBasis_ = now;
    QString tip;
    // Which port the window uses (several windows may each hold a link), or that none is.
    if (now.practising)
        tip = tr(kPracticeUsbTip);
    else if (now.state == LinkState::Disconnected)
        tip = QString::fromStdString(controller_->LinkProblem());
    else if (!now.path.empty())
        tip = tr("USB Link on %1").arg(QDir::toNativeSeparators(QString::fromStdString(now.path)));
    if (QWidget* lamp = control(kLampUsb)) lamp->setToolTip(tip);
}

std::string CDravolen_SetupDlg::UpdateFilePath(UpdateDevice device) const
{
    // Each section updates from the file chosen in that section.
    const std::string& fileName = devices_[device].chosenFile;
    // The user's own Firmware folder wins over the shipped one (not for a folder given by tests).
    return ResolveFirmwareFile(firmwarePage_->FirmwareFolderList(), fileName);
}

// ---- Commands ----

void CDravolen_SetupDlg::OnCommand(int commandId)
{
    switch (commandId) {
    case kCmdEsc: controller_->ToggleEsc(); break;
    case kCmdProgramCard: controller_->ToggleProgramCard(); break;
    case kCmdFixMode: controller_->ToggleFixMode(); break;
    case kCmdImportSettings: OnImportSettings(); break;
    case kCmdOpenFirmwareFolder: OnOpenFirmwareFolder(); break;
    case kCmdExit: OnExit(); break;
    case kCmdAbout: OnAbout(); break;
    case kCmdConnectionCheck: OnConnectionCheck(); break;
    case kCmdSaveReport: OnSaveReport(); break;
    case kCmdPracticeEsc: OnPractice(PracticeDevice::Kind::Esc); break;
    case kCmdPracticeCard: OnPractice(PracticeDevice::Kind::ProgramCard); break;
    case kCmdPracticeFail:
        practice_.FailNextUpdate(!practice_.FailsNextUpdate());
        ShowPracticeMarks();
        break;
    default: break;  // "Export Settings" has no handler
    }
}

void CDravolen_SetupDlg::OnSysCommand(int commandId)
{
    if ((commandId & 0xFFF0) == kSysCmdAbout) OnAbout();
}

void CDravolen_SetupDlg::OnSelectSupport()
{
    supportSelector_->SetCheck(true);
    supportPage_->show();
    escSetupPage_->hide();
    firmwarePage_->hide();
}

void CDravolen_SetupDlg::OnSelectFirmware()
{
    supportPage_->hide();
    escSetupPage_->hide();
    firmwarePage_->show();
}

void CDravolen_SetupDlg::OnExit()
{
    accept();
}

void CDravolen_SetupDlg::OnAbout()
{
    CAboutDlg about(this);
    emit aboutBoxOpened(&about);
    about.exec();
}

void CDravolen_SetupDlg::OnConnectionCheck()
{
    // The check opens every port with the link's ids; during an update the worker owns
    // the link's port and must not be disturbed.
    if (updates_->Running()) {
        Boxes().Show(this, tr(kConnectionCheckUnavailableText), QString::fromLatin1(kMessageTitle), MessageIcon::None);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString report = QString::fromStdString(MakeConnectionReport());
    QApplication::restoreOverrideCursor();
    CConnectionCheckDlg check(report, this);
    if (practice_.Running()) check.setWindowTitle(PracticeMessageBoxes::PracticeTitle(check.windowTitle()));
    emit connectionCheckOpened(&check);
    check.exec();
}

void CDravolen_SetupDlg::OnOpenFirmwareFolder()
{
    const std::string folder = firmwarePage_->UserFirmwareFolderPath();
    if (folder.empty()) {
        Boxes().Show(this, tr("There is no firmware folder of your own: HOME is not set."), ApplicationTitle(),
                     MessageIcon::Error);
        return;
    }
    std::string reason;
    if (!CreateFolders(folder, reason)) {
        Boxes().Show(this,
                     tr("Cannot create the folder \"%1\": %2")
                         .arg(QDir::toNativeSeparators(QString::fromStdString(folder)), QString::fromStdString(reason)),
                     ApplicationTitle(), MessageIcon::Error);
        return;
    }
    const QString shown = QString::fromStdString(folder);
    const QUrl url = QUrl::fromLocalFile(shown);
    const bool opened = environment_.openFolder ? environment_.openFolder(url) : QDesktopServices::openUrl(url);
    // No file manager (no xdg-open, no handler for folders): the path, to copy into one.
    if (!opened)
        Boxes().ShowSelectable(this, tr(kFolderNotOpenedText).arg(QDir::toNativeSeparators(shown)),
                               QString::fromLatin1(kMessageTitle), MessageIcon::Error);
}

std::string CDravolen_SetupDlg::MakeConnectionReport()
{
    // The check opens the ports with the link's ids: not while practising, when nothing but
    // the simulated device is to be touched.
    if (practice_.Running()) return tr(kPracticeCheckText).toStdString() + "\n";
    SSerInfoList listing;
    std::string error;
    try {
        enumerate_(listing);
    } catch (const std::exception& e) {  // SerialPortEnumerationError, or a test's enumerator
        error = e.what();
    }
    // The port this window has open cannot be opened a second time: the report says it is
    // ours, and which one this window uses comes right after the verdict.
    std::string report = ConnectionReport(listing, error, controller_->port.IsOpen() ? controller_->port.handle : -1);
    const QString uses =
        controller_->port.IsOpen()
            ? tr("This window uses the USB Link on %1.")
                  .arg(QDir::toNativeSeparators(QString::fromStdString(controller_->port.Path())))
        : environment_.port.empty()
            ? tr("This window uses no port at the moment.")
            : tr("This window uses only the port %1 (--port).").arg(QString::fromStdString(environment_.port));
    const std::size_t verdictEnd = report.find('\n');
    report.insert(verdictEnd == std::string::npos ? report.size() : verdictEnd + 1, uses.toStdString() + "\n");
    return report;
}

void CDravolen_SetupDlg::ListSearchPorts(SSerInfoList& ports)
{
    if (practice_.Running()) {
        ports = PortOption::ListingOf(practice_.Path());
        return;
    }
    if (!environment_.port.empty()) {
        ports = PortOption::ListingOf(environment_.port);
        return;
    }
    enumerate_(ports);
}

void CDravolen_SetupDlg::done(int result)
{
    // Closing while an update writes a device would leave it half-written: refused.
    if (updates_->Running()) {
        Boxes().Show(this, tr(kUpdateRunningText), QString::fromLatin1(kMessageTitle), MessageIcon::None);
        return;
    }
    timer1_.stop();
    updates_->Wait();
    QDialog::done(result);
}

void CDravolen_SetupDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter ends the window as OK, Escape as Cancel (a focused skin button takes Enter
    // itself: it presses it).
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            accept();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            reject();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// ---- Helpers ----

void CDravolen_SetupDlg::RunOnWindowThread(std::function<void()> work, bool wait)
{
    handOver_->Run(std::move(work), wait);
}

MessageBoxes& CDravolen_SetupDlg::Boxes() const
{
    return practiceBoxes_;
}

CxSkinButton* CDravolen_SetupDlg::selector(int id) const
{
    if (id == kSelectorSupport) return supportSelector_;
    if (id == kSelectorFirmware) return firmwareSelector_;
    return nullptr;
}

QWidget* CDravolen_SetupDlg::control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QAction* CDravolen_SetupDlg::action(int commandId) const
{
    const auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

int CDravolen_SetupDlg::shownBitmap(int controlId) const
{
    const auto it = shownBitmaps_.find(controlId);
    return it == shownBitmaps_.end() ? 0 : it->second;
}
