// The main window as the link controller's view: the lamps, the prompt, the Device menu's
// marks, the page selectors and pages, and the polling timer the controller paces.
#include "app/CDravolen_SetupDlg.h"

#include <QAction>
#include <QLabel>

#include "app/AppIds.h"
#include "app/LampNames.h"
#include "app/MainWindowIds.h"
#include "ui/controls/AccessibleParts.h"
#include "ui/controls/Bitmaps.h"
#include "ui/controls/CxSkinButton.h"
#include "ui/pages/CEscSetup.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "ui/pages/CUserSupport.h"

using namespace AppIds;
using namespace MainWindowIds;

namespace {

int LampControl(Lamp lamp)
{
    switch (lamp) {
    case Lamp::Usb: return kLampUsb;
    case Lamp::Esc: return kLampEsc;
    case Lamp::Card: return kLampCard;
    }
    return kLampUsb;
}

int MenuCommand(DeviceMenuItem item)
{
    switch (item) {
    case DeviceMenuItem::Esc: return kCmdEsc;
    case DeviceMenuItem::ProgramCard: return kCmdProgramCard;
    case DeviceMenuItem::FixMode: return kCmdFixMode;
    }
    return kCmdEsc;
}

}  // namespace

void CDravolen_SetupDlg::ShowLamp(Lamp lamp, bool on)
{
    const int id = LampControl(lamp);
    if (auto* picture = qobject_cast<QLabel*>(control(id))) {
        const int bitmap = on ? kBmpLampOn : kBmpLampOff;
        picture->setPixmap(LoadBitmapResource(bitmap, picture->devicePixelRatioF()));
        // Qt announces every new name, also an unchanged one: only a change is said.
        if (const QString name = LampName(id, on); picture->accessibleName() != name) picture->setAccessibleName(name);
        ShowLampOn(picture, on);
        shownBitmaps_[id] = bitmap;
    }
}

void CDravolen_SetupDlg::ShowPrompt(bool dim)
{
    if (auto* prompt = qobject_cast<QLabel*>(control(kPrompt))) {
        const int bitmap = dim ? kBmpPromptDim : kBmpPromptBright;
        prompt->setPixmap(LoadBitmapResource(bitmap, prompt->devicePixelRatioF()));
        prompt->repaint();  // shows at once, as a direct paint does
        shownBitmaps_[kPrompt] = bitmap;
    }
}

bool CDravolen_SetupDlg::IsDeviceItemChecked(DeviceMenuItem item)
{
    QAction* a = action(MenuCommand(item));
    return a && a->isChecked();
}

void CDravolen_SetupDlg::CheckDeviceItem(DeviceMenuItem item, bool checked)
{
    if (QAction* a = action(MenuCommand(item))) a->setChecked(checked);
}

void CDravolen_SetupDlg::ShowDeviceChosen(bool chosen)
{
    // With no device the window shows the support page, its selector checked, as at start;
    // the firmware page's selector is usable only while a device is chosen.
    if (!chosen) {
        supportSelector_->SetCheck(true);
        supportPage_->show();
        escSetupPage_->hide();  // never shown
        firmwarePage_->hide();
    }
    firmwareSelector_->setEnabled(chosen);
}

void CDravolen_SetupDlg::StartPolling(unsigned periodMs)
{
    RunOnWindowThread([this, periodMs] { timer1_.start(static_cast<int>(periodMs)); }, false);
}

void CDravolen_SetupDlg::StopPolling()
{
    // From a worker: the timer is stopped on the window's thread, between two of its own
    // events, before the worker goes on (the session has already taken the port).
    RunOnWindowThread([this] { timer1_.stop(); }, true);
}
