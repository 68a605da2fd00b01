#pragma once
// What the link controller shows and asks of whoever presents it, in the controller's own
// terms: three lamps, the device prompt, the Device menu's checks, the two page selectors,
// the pages and the polling timer. The main window maps these to its controls and
// pictures; the command line and the tests keep what they need of them.
//
// The controller calls it on the thread that polls (the window's thread). StartPolling and
// StopPolling are also called by an update's worker; see firmware/UpdateSession.h for what
// StopPolling must guarantee then.

// The connection lamps: "USB Connected", "ESC Connected", "Program Card Connected".
enum class Lamp { Usb, Esc, Card };

// The Device menu's items.
enum class DeviceMenuItem { Esc, ProgramCard, FixMode };

// The pages of the page area.
enum class Page { Support, EscSetup, Firmware };

class LinkView {
public:
    virtual ~LinkView() = default;
    virtual void ShowLamp(Lamp lamp, bool on) = 0;
    // The prompt that asks the user to choose a device blinks while none is chosen.
    virtual void ShowPrompt(bool dim) = 0;
    virtual bool IsDeviceItemChecked(DeviceMenuItem item) = 0;
    virtual void CheckDeviceItem(DeviceMenuItem item, bool checked) = 0;
    // The support page's selector is checked as a radio button is; the firmware page's
    // selector is usable only while a device is chosen.
    virtual void CheckSupportSelector() = 0;
    virtual void EnableFirmwareSelector(bool enable) = 0;
    virtual void ShowPage(Page page, bool show) = 0;
    // The polling timer: each of its ticks polls the link (LinkController::Poll).
    virtual void StartPolling(unsigned periodMs) = 0;
    virtual void StopPolling() = 0;
};
