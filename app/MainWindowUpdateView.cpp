// The main window as an update's view: the firmware page's progress, result and message
// boxes, each carried out on the window's thread for the update's worker.
#include "app/CDravolen_SetupDlg.h"

#include "app/AppIds.h"
#include "app/CoreTexts.h"
#include "app/MainWindowIds.h"
#include "platform/ExecutablePath.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "ui/pages/FirmwarePageIds.h"
#include "ui/pages/MessageBoxes.h"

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

}  // namespace

void CDravolen_SetupDlg::ShowProgress(UpdateDevice device, const std::string& percent)
{
    const QString caption = QString::fromStdString(percent);
    const int id = ProgressControl(device);
    RunOnWindowThread(
        [this, id, caption] {
            firmwarePage_->SetProgressText(id, caption);
            emit progressTextChanged(id, caption);
        },
        false);
}

void CDravolen_SetupDlg::ShowProgressArea(UpdateDevice device, bool show)
{
    const int id = ProgressControl(device);
    RunOnWindowThread(
        [this, id, show] {
            // While the update runs, the display itself says not to unplug.
            if (show)
                firmwarePage_->SetProgressNote(id, tr("Do not unplug"),
                                               tr("Keep the device connected until Finished is shown."));
            else
                firmwarePage_->SetProgressNote(id, QString(), QString());
            if (QWidget* w = firmwarePage_->Control(id))
                w->setVisible(show);
        },
        false);
}

void CDravolen_SetupDlg::ShowFinalCheck(UpdateDevice device, std::uint32_t)
{
    const int id = ProgressControl(device);
    RunOnWindowThread(
        [this, id] {
            firmwarePage_->SetProgressNote(
                id, tr("Checking · do not unplug"),
                tr("Checking the update. Keep the device connected until Finished is shown."));
        },
        false);
}

void CDravolen_SetupDlg::ShowResultArea(UpdateDevice device, bool show)
{
    const int id = ResultControl(device);
    RunOnWindowThread(
        [this, id, show] {
            if (QWidget* w = firmwarePage_->Control(id))
                w->setVisible(show);
        },
        false);
}

void CDravolen_SetupDlg::ShowResult(UpdateDevice device, UpdateResult result)
{
    const int id = ResultControl(device);
    const int bitmap = result == UpdateResult::Finished ? FirmwarePageIds::kBmpFinished : FirmwarePageIds::kBmpFailed;
    RunOnWindowThread([this, id, bitmap] { firmwarePage_->SetResultBitmap(id, bitmap); }, false);
}

void CDravolen_SetupDlg::RepaintPage()
{
    RunOnWindowThread([this] { firmwarePage_->update(); }, false);
}

void CDravolen_SetupDlg::ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon)
{
    const QString qtext = CoreText("UpdateMessages", text);
    const QString qtitle = title == MessageTitle::ProgramName ? QString::fromStdString(ApplicationName())
                                                              : QString::fromLatin1(kMessageTitle);
    RunOnWindowThread([this, qtext, qtitle, icon] { Boxes().Show(this, qtext, qtitle, icon); }, true);
}
