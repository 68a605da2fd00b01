// The main window as an update's view: the firmware page's progress, result and message
// boxes, each carried out on the window's thread for the update's worker.
#include "app/CDravolen_SetupDlg.h"

#include "app/AppIds.h"
#include "app/CoreTexts.h"
#include "app/DesktopProgress.h"
#include "app/MainWindowIds.h"
#include "platform/ExecutablePath.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "ui/pages/FirmwarePageIds.h"
#include "ui/pages/MessageBoxes.h"

#include <chrono>

using namespace AppIds;
using namespace MainWindowIds;

namespace {

int ProgressControl(UpdateDevice device)
{
    return FirmwarePageIds::SectionOf(device).progress;
}

int ResultControl(UpdateDevice device)
{
    return FirmwarePageIds::SectionOf(device).result;
}

std::uint64_t SteadyMs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The whole seconds shown for `ms` left: rounded up, so that 0:00 means nothing is left.
std::uint64_t WholeSeconds(std::uint64_t ms)
{
    return (ms + 999) / 1000;
}

// "0:09", "12:05": minutes and seconds, as the command line's progress writes them.
QString MinutesAndSeconds(std::uint64_t seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString CDravolen_SetupDlg::WithTimeLeft(const QString& description, std::uint64_t seconds)
{
    // One text, so that each language joins the two sentences its own way.
    //: %1 is a sentence of the progress display's description, %2 the time left as minutes:seconds (0:09).
    return tr("%1 Time left: %2").arg(description, MinutesAndSeconds(seconds));
}

void CDravolen_SetupDlg::ShowTransfer(UpdateDevice device, const TransferProgress& progress)
{
    std::optional<std::uint64_t> seconds;
    {
        std::lock_guard<std::mutex> lock(timeLeftMutex_);
        if (!timeLeft_) timeLeft_.emplace(DescriptionOf(device));
        const std::uint64_t now = SteadyMs();
        timeLeft_->Transfer(progress, now);
        const std::optional<std::uint64_t> left = timeLeft_->LeftMs(now);
        if (!left) return;
        const std::uint64_t whole = WholeSeconds(*left);
        // The description changes (and a screen reader is told) once a second at most.
        if (shownSecondsLeft_ != whole) seconds = shownSecondsLeft_ = whole;
    }
    const int id = ProgressControl(device);
    const std::uint64_t done = progress.sentBytes, total = progress.totalBytes;
    RunOnWindowThread(
        [this, id, seconds, done, total] {
            if (seconds)
                firmwarePage_->SetProgressNote(
                    id, tr("Do not unplug"),
                    WithTimeLeft(tr("Keep the device connected until Finished is shown."), *seconds));
            if (!desktopProgress_) desktopProgress_ = std::make_unique<DesktopProgress>(this);
            desktopProgress_->Show(done, total);
        },
        false);
}

void CDravolen_SetupDlg::ShowProgress(UpdateDevice device, const std::string& percent)
{
    // The text is converted and captured by value because the call does not wait: the lambda may
    // run after the caller's string is gone.
    const QString caption = QString::fromStdString(percent);
    const int id = ProgressControl(device);
    RunOnWindowThread(
        [this, id, caption] {
            firmwarePage_->SetProgressText(id, caption);
            // Emitted in the same step as the change, so listeners on the window's thread find the
            // new text already set.
            emit progressTextChanged(id, caption);
        },
        false);
}

void CDravolen_SetupDlg::ShowProgressArea(UpdateDevice device, bool show)
{
    const int id = ProgressControl(device);
    if (show) {
        // A new run: its time left is worked out afresh from its own figures.
        std::lock_guard<std::mutex> lock(timeLeftMutex_);
        timeLeft_.reset();
        shownSecondsLeft_.reset();
    }
    RunOnWindowThread(
        [this, id, show] {
            if (!show) checkCountdown_.stop();
            if (!show && desktopProgress_) desktopProgress_->Hide();
            // While the update runs, the display itself says not to unplug.
            if (show)
                firmwarePage_->SetProgressNote(id, tr("Do not unplug"),
                                               tr("Keep the device connected until Finished is shown."));
            else
                firmwarePage_->SetProgressNote(id, QString(), QString());
            if (QWidget* w = firmwarePage_->Control(id)) w->setVisible(show);
        },
        false);
}

void CDravolen_SetupDlg::ShowFinalCheck(UpdateDevice device, std::uint32_t ms)
{
    {
        std::lock_guard<std::mutex> lock(timeLeftMutex_);
        if (!timeLeft_) timeLeft_.emplace(DescriptionOf(device));
        timeLeft_->FinalCheck(ms, SteadyMs());
    }
    const int id = ProgressControl(device);
    const std::uint64_t seconds = WholeSeconds(ms);
    RunOnWindowThread(
        [this, id, seconds] {
            ShowCheckingNote(id, seconds);
            checkingDisplay_ = id;
            checkCountdown_.start(250);
        },
        false);
}

void CDravolen_SetupDlg::ShowCheckingNote(int id, std::uint64_t seconds)
{
    {
        std::lock_guard<std::mutex> lock(timeLeftMutex_);
        shownSecondsLeft_ = seconds;
    }
    firmwarePage_->SetProgressNote(
        id, tr("Checking · do not unplug"),
        WithTimeLeft(tr("Checking the update. Keep the device connected until Finished is shown."), seconds));
}

void CDravolen_SetupDlg::CountDownTheCheck()
{
    std::optional<std::uint64_t> seconds;
    {
        std::lock_guard<std::mutex> lock(timeLeftMutex_);
        const std::optional<std::uint64_t> left = timeLeft_ ? timeLeft_->LeftMs(SteadyMs()) : std::nullopt;
        if (left && shownSecondsLeft_ != WholeSeconds(*left)) seconds = WholeSeconds(*left);
    }
    // The description changes once a second, as while the packets went.
    if (seconds) ShowCheckingNote(checkingDisplay_, *seconds);
}

void CDravolen_SetupDlg::ShowResultArea(UpdateDevice device, bool show)
{
    const int id = ResultControl(device);
    RunOnWindowThread(
        [this, id, show] {
            if (QWidget* w = firmwarePage_->Control(id)) w->setVisible(show);
        },
        false);
}

void CDravolen_SetupDlg::ShowResult(UpdateDevice device, UpdateResult result)
{
    const int id = ResultControl(device);
    const int bitmap = result == UpdateResult::Finished ? FirmwarePageIds::kBmpFinished : FirmwarePageIds::kBmpFailed;
    RunOnWindowThread(
        [this, id, bitmap] {
            checkCountdown_.stop();
            firmwarePage_->SetResultBitmap(id, bitmap);
        },
        false);
}

void CDravolen_SetupDlg::RepaintPage()
{
    RunOnWindowThread([this] { firmwarePage_->update(); }, false);
}

void CDravolen_SetupDlg::ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon)
{
    // Both strings are made ready on the calling thread; the lambda carries its own copies to the
    // window's thread.
    const QString qtext = CoreText("UpdateMessages", text);
    const QString qtitle = title == MessageTitle::ProgramName ? QString::fromStdString(ApplicationName())
                                                              : QString::fromLatin1(kMessageTitle);
    // Unlike the other calls here this one waits: the update's worker goes on only after Show()
    // has returned. The window's thread must therefore not be waiting for that worker at the time,
    // or neither could continue.
    RunOnWindowThread([this, qtext, qtitle, icon] { Boxes().Show(this, qtext, qtitle, icon); }, true);
}
