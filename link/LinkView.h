#pragma once
// What the link controller shows and asks of whoever presents it, in the controller's own
// terms: three lamps, the device prompt, the Device menu's checks, whether a device is
// chosen, and the polling timer. The main window maps these to its controls and pictures;
// the command line and the tests keep what they need of them.
//
// The controller calls it on the thread that polls (the window's thread). StartPolling and
// StopPolling are also called by an update's worker; see firmware/UpdateSession.h for what
// StopPolling must guarantee then.

// The connection lamps: "USB Connected", "ESC Connected", "Program Card Connected".
enum class Lamp { Usb, Esc, Card };

// The Device menu's items.
enum class DeviceMenuItem { Esc, ProgramCard, FixMode };

class LinkView {
public:
    virtual ~LinkView() = default;
    virtual void ShowLamp(Lamp lamp, bool on) = 0;
    // The prompt that asks the user to choose a device blinks while none is chosen.
    virtual void ShowPrompt(bool dim) = 0;
    virtual bool IsDeviceItemChecked(DeviceMenuItem item) = 0;
    virtual void CheckDeviceItem(DeviceMenuItem item, bool checked) = 0;
    // After a Device menu command: whether a device is chosen now. What needs a device is
    // offered only while one is; with none the window goes back to what it shows at start.
    virtual void ShowDeviceChosen(bool chosen) = 0;
    // The polling timer: each of its ticks polls the link (LinkController::Poll).
    virtual void StartPolling(unsigned periodMs) = 0;
    virtual void StopPolling() = 0;
};
