/*
 * Stands in for the window side of the link controller: the overrides store their arguments in
 * public fields, which a test reads after driving the controller. Lamps, menu checks, enabled
 * controls and pages keep the last value for each id, while prompts, selector checks and timer
 * events are appended in call order, so sequences can be compared too. Nothing is drawn and no
 * real timer runs.
 */
#pragma once
// A LinkHost that records what the link controller shows, for tests.
#include <map>
#include <string>
#include <vector>

#include "link/LinkHost.h"
#include "link/MainWindowIds.h"

class RecordingLinkHost : public LinkHost {
public:
    void SetLampBitmap(int lampId, int bitmapId) override
    {
        lamps[lampId] = bitmapId;
        ++lampPaints;
    }
    void PaintPromptBitmap(int controlId, int bitmapId) override
    {
        promptControl = controlId;
        prompts.push_back(bitmapId);
    }
    // operator[] adds a false entry for an id not yet set, so an unknown item reads as unchecked.
    bool IsMenuItemChecked(int commandId) override { return menu[commandId]; }
    void SetMenuItemChecked(int commandId, bool checked) override { menu[commandId] = checked; }
    void EnableControl(int controlId, bool enable) override { enabled[controlId] = enable; }
    void CheckSelector(int controlId) override { checkedSelectors.push_back(controlId); }
    void ShowPage(int pageId, bool show) override { pages[pageId] = show; }
    void StartTimer1(unsigned periodMs) override
    {
        timerRunning = true;
        timerPeriod = periodMs;
        timerEvents.push_back("start " + std::to_string(periodMs));
    }
    void StopTimer1() override
    {
        timerRunning = false;
        timerEvents.push_back("stop");
    }

    // The three lamps as "on"/"off" text, USB / ESC / card, e.g. "on/off/off".
    std::string Lamps() const
    {
        std::string text;
        for (int id : {MainWindowIds::kLampUsb, MainWindowIds::kLampEsc, MainWindowIds::kLampCard}) {
            if (!text.empty()) text += "/";
            const auto it = lamps.find(id);
            // Any bitmap other than kBmpLampOn counts as "off"; "unset" means the lamp was never
            // painted.
            text += it == lamps.end() ? "unset" : it->second == MainWindowIds::kBmpLampOn ? "on" : "off";
        }
        return text;
    }

    std::map<int, int> lamps;
    int lampPaints = 0;
    int promptControl = 0;
    std::vector<int> prompts;
    std::map<int, bool> menu;
    std::map<int, bool> enabled;
    std::vector<int> checkedSelectors;
    std::map<int, bool> pages;
    bool timerRunning = false;
    unsigned timerPeriod = 0;
    std::vector<std::string> timerEvents;
};
