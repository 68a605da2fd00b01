#pragma once
// The command line's view of the link controller: lamps, prompt, selectors and pages have
// nothing to show here, but the Device menu's checks and the polling period are kept,
// since the Device menu commands read the checks back and the device search ticks at the
// polling period.
#include <map>

#include "link/LinkView.h"

namespace cli {

class CliLinkView : public LinkView {
public:
    void ShowLamp(Lamp, bool) override {}
    void ShowPrompt(bool) override {}
    bool IsDeviceItemChecked(DeviceMenuItem item) override;
    void CheckDeviceItem(DeviceMenuItem item, bool checked) override;
    void ShowDeviceChosen(bool) override {}
    void StartPolling(unsigned periodMs) override;
    void StopPolling() override;

    bool PollingRunning() const { return polling_; }
    unsigned PollingPeriodMs() const { return periodMs_; }

private:
    std::map<DeviceMenuItem, bool> checks_;
    bool polling_ = false;
    unsigned periodMs_ = 0;
};

}  // namespace cli
