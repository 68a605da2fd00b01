#pragma once
// A LinkView that records what the link controller shows, for tests.
#include <map>
#include <string>
#include <vector>

#include "link/LinkView.h"

// The prompt's two looks, as RecordingLinkView::prompts lists them.
inline constexpr bool kPromptDim = true;
inline constexpr bool kPromptBright = false;

class RecordingLinkView : public LinkView {
public:
    void ShowLamp(Lamp lamp, bool on) override
    {
        lamps[lamp] = on;
        ++lampPaints;
    }
    void ShowPrompt(bool dim) override { prompts.push_back(dim); }
    bool IsDeviceItemChecked(DeviceMenuItem item) override { return menu[item]; }
    void CheckDeviceItem(DeviceMenuItem item, bool checked) override { menu[item] = checked; }
    void ShowDeviceChosen(bool chosen) override
    {
        deviceChosen = chosen;
        if (!chosen) ++noDeviceShows;
    }
    void StartPolling(unsigned periodMs) override
    {
        timerRunning = true;
        timerPeriod = periodMs;
        timerEvents.push_back("start " + std::to_string(periodMs));
    }
    void StopPolling() override
    {
        timerRunning = false;
        timerEvents.push_back("stop");
    }

    // The three lamps as "on"/"off" text, USB / ESC / card, e.g. "on/off/off".
    std::string Lamps() const
    {
        std::string text;
        for (Lamp lamp : {Lamp::Usb, Lamp::Esc, Lamp::Card}) {
            if (!text.empty()) text += "/";
            const auto it = lamps.find(lamp);
            // A missing entry gives "unset", which keeps a lamp never shown distinct from one
            // switched off.
            text += it == lamps.end() ? "unset" : it->second ? "on" : "off";
        }
        return text;
    }

    std::map<Lamp, bool> lamps;
    int lampPaints = 0;
    std::vector<bool> prompts;  // true: dim
    std::map<DeviceMenuItem, bool> menu;
    bool deviceChosen = false;  // the last ShowDeviceChosen: the firmware selector usable
    int noDeviceShows = 0;      // ShowDeviceChosen(false): the window back to its start view
    bool timerRunning = false;
    unsigned timerPeriod = 0;
    std::vector<std::string> timerEvents;
};
