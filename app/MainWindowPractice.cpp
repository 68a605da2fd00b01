// The main window's practice device (Device > Practice with a simulated ESC / program
// card): the simulator inside the program takes the place of the USB Link, and the window
// says so on the lamps' tooltips, in the "Now Firmware" fields and in every box's title.
#include "app/CDravolen_SetupDlg.h"

#include <QAction>

#include "app/AppIds.h"
#include "app/MainWindowIds.h"
#include "ui/pages/CFirmwareUpdate.h"

using namespace AppIds;
using namespace MainWindowIds;

namespace {

constexpr const char* kPracticeBusyText = QT_TRANSLATE_NOOP(
    "CDravolen_SetupDlg", "The practice cannot start or end while an update runs. Please wait until it has ended.");

}  // namespace

void CDravolen_SetupDlg::OnPractice(PracticeDevice::Kind kind)
{
    // The worker owns the port until the update has ended.
    if (updates_->Running()) {
        Boxes().Show(this, tr(kPracticeBusyText), QString::fromLatin1(kMessageTitle), MessageIcon::None);
        return;
    }
    const bool sameKind = practice_.Running() && practice_.RunningKind() == kind;
    EndPractice();
    if (sameKind) return;  // the checked item was chosen again: the practice ends

    // The real link is let go before the practice device takes its place.
    controller_->port.Close();
    controller_->state = LinkState::Disconnected;
    std::string reason;
    if (!practice_.Start(kind, reason)) {
        Boxes().Show(this, tr("The simulated device could not be started: %1").arg(QString::fromStdString(reason)),
                     QString::fromLatin1(kMessageTitle), MessageIcon::Error);
        ShowPracticeMarks();
        return;
    }
    // A name of the real device is not the practice device's.
    devices_.escFirmwareName().clear();
    devices_.cardFirmwareName().clear();
    // The device is chosen as from its own menu item (the ESC as such, not in fix mode).
    if (kind == PracticeDevice::Kind::Esc) {
        if (!IsDeviceItemChecked(DeviceMenuItem::Esc)) controller_->ToggleEsc();
    } else if (!IsDeviceItemChecked(DeviceMenuItem::ProgramCard)) {
        controller_->ToggleProgramCard();
    }
    ShowPracticeMarks();
}

void CDravolen_SetupDlg::EndPractice()
{
    if (!practice_.Running()) return;
    // As at the start: the simulated link gone, no device chosen, the support page shown.
    controller_->port.Close();
    controller_->state = LinkState::Disconnected;
    controller_->mode = LinkMode::None;
    controller_->fixMode = 0;
    for (DeviceMenuItem item : {DeviceMenuItem::Esc, DeviceMenuItem::ProgramCard, DeviceMenuItem::FixMode})
        CheckDeviceItem(item, false);
    ShowDeviceChosen(false);
    practice_.Stop();
    devices_.escFirmwareName().clear();
    devices_.cardFirmwareName().clear();
    controller_->ShowLinkState();
    ShowPracticeMarks();
}

void CDravolen_SetupDlg::ShowPracticeMarks()
{
    const bool practising = practice_.Running();
    const bool esc = practice_.RunningKind() == PracticeDevice::Kind::Esc;
    actions_.at(kCmdPracticeEsc)->setChecked(practising && esc);
    actions_.at(kCmdPracticeCard)->setChecked(practising && !esc);
    actions_.at(kCmdPracticeFail)->setEnabled(practising);
    actions_.at(kCmdPracticeFail)->setChecked(practising && practice_.FailsNextUpdate());
    if (QWidget* lamp = control(kLampEsc))
        lamp->setToolTip(practising && esc ? tr("Simulated ESC (practice): no real device") : QString());
    if (QWidget* lamp = control(kLampCard))
        lamp->setToolTip(practising && !esc ? tr("Simulated program card (practice): no real device") : QString());
    firmwarePage_->nowFirmwareMark = practising ? tr(" (simulated)") : QString();
    firmwarePage_->UpdateData();
    // The USB lamp's tooltip is worked out again at once.
    problemBasis_.reset();
    ShowLinkProblem();
}

void CDravolen_SetupDlg::NoteUpdateEnded(const UpdateSession::Ending& ending, const std::string& trace)
{
    ProblemReportFacts::Update update;
    update.device = ending.device;
    update.outcome = ending.outcome;
    update.message = ending.message;
    update.file = runningUpdateFile_;
    update.trace = trace;
    lastUpdate_ = update;
    // An armed failure is for one update only.
    if (practice_.FailsNextUpdate()) {
        practice_.FailNextUpdate(false);
        ShowPracticeMarks();
    }
}
