#pragma once
// What the update tests share: a simulated link on a pseudo-terminal, a link controller
// that finds it, the page record, and an UpdateHost that records every call.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "firmware/UpdateHost.h"
#include "link/FirmwarePageData.h"
#include "link/LinkController.h"
#include "link/LinkHost.h"
#include "sim/DeviceSimulator.h"

// Records the update's calls as short texts, in order ("Text 1069 12%", "Show 1071 1", ...).
class RecordingUpdateHost : public UpdateHost {
public:
    struct Box {
        std::string text, title;
        MessageIcon icon;
    };

    void SetProgressText(int controlId, const std::string& text) override
    {
        Add("Text " + std::to_string(controlId) + " " + text);
    }
    void ShowControl(int controlId, bool show) override
    {
        Add("Show " + std::to_string(controlId) + (show ? " 1" : " 0"));
    }
    void SetResultBitmap(int controlId, int bitmapId) override
    {
        Add("Bitmap " + std::to_string(controlId) + " " + std::to_string(bitmapId));
    }
    void InvalidatePage() override { Add("Invalidate"); }
    void StopTimer1() override { Add("StopTimer1"); }
    void StartTimer1(unsigned periodMs) override { Add("StartTimer1 " + std::to_string(periodMs)); }
    void ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back("Box " + text);
        boxes_.push_back({text, title, icon});
    }

    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    std::vector<Box> Boxes() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return boxes_;
    }
    // The progress texts of one control, in order.
    std::vector<std::string> ProgressTexts(int controlId) const
    {
        const std::string prefix = "Text " + std::to_string(controlId) + " ";
        std::vector<std::string> texts;
        for (const std::string& call : Calls()) {
            if (call.rfind(prefix, 0) == 0) texts.push_back(call.substr(prefix.size()));
        }
        return texts;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.clear();
        boxes_.clear();
    }

private:
    void Add(std::string call)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<Box> boxes_;
};

// The link controller's window side, with nothing to show.
class QuietLinkHost : public LinkHost {
public:
    void SetLampBitmap(int, int) override {}
    void PaintPromptBitmap(int, int) override {}
    bool IsMenuItemChecked(int) override { return false; }
    void SetMenuItemChecked(int, bool) override {}
    void EnableControl(int, bool) override {}
    void CheckSelector(int) override {}
    void ShowPage(int, bool) override {}
    void StartTimer1(unsigned) override {}
    void StopTimer1() override {}
};

// A simulator with its link controller. The controller's enumeration lists the simulator's
// stable path as a USB Link, so it is found again after an unplug and replug.
class UpdateBench {
public:
    explicit UpdateBench(SimSettings settings)
        : sim(settings),
          link(linkHost, page, [this](LinkPort& port) {
              port.ports.clear();
              port.ports.push_back({"usb#vid_10c4&pid_ea60#SIM0001#1", "Simulated link (" + sim.StablePath() + ")"});
          })
    {
    }

    bool Start() { return sim.Start(); }

    // Chooses the device type and ticks until the device is identified (at most `ticks`).
    bool Connect(LinkMode mode, bool fixMode = false, int ticks = 6)
    {
        link.mode = mode;
        link.fixMode = fixMode ? 1 : 0;
        for (int i = 0; i < ticks && link.state.load() != LinkState::DeviceConnected; ++i) link.Poll(1);
        return link.state.load() == LinkState::DeviceConnected;
    }

    DeviceSimulator sim;
    QuietLinkHost linkHost;
    FirmwarePageData page;
    LinkController link;
    RecordingUpdateHost host;
};
