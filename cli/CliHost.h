#pragma once
// The command line's stand-in for the main window: the link controller's lamps,
// prompt, selectors and pages have nothing to show here, but its menu checks and
// timer period are kept, since the Device menu commands read the checks back.
#include <map>

#include "link/LinkHost.h"

namespace cli {

class CliHost : public LinkHost {
public:
    void SetLampBitmap(int, int) override {}
    void PaintPromptBitmap(int, int) override {}
    bool IsMenuItemChecked(int commandId) override;
    void SetMenuItemChecked(int commandId, bool checked) override;
    void EnableControl(int, bool) override {}
    void CheckSelector(int) override {}
    void ShowPage(int, bool) override {}
    void StartTimer1(unsigned periodMs) override;
    void StopTimer1() override;

    bool TimerRunning() const { return timerRunning_; }
    unsigned TimerPeriodMs() const { return timerPeriodMs_; }

private:
    std::map<int, bool> checks_;
    bool timerRunning_ = false;
    unsigned timerPeriodMs_ = 0;
};

}  // namespace cli
