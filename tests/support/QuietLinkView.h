#pragma once
// A link view that shows nothing and says no Device menu item is checked: for the tests and
// benchmarks that drive the link controller without looking at what it shows.
#include "link/LinkView.h"

class QuietLinkView : public LinkView {
public:
    void ShowLamp(Lamp, bool) override {}
    void ShowPrompt(bool) override {}
    bool IsDeviceItemChecked(DeviceMenuItem) override { return false; }
    void CheckDeviceItem(DeviceMenuItem, bool) override {}
    void ShowDeviceChosen(bool) override {}
    void StartPolling(unsigned) override {}
    void StopPolling() override {}
};
