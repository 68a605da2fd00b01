#pragma once
// What the update tests share: a simulated link on a pseudo-terminal, a link controller
// that finds it, the page record, an UpdateView that records every call, and the update
// session the window uses, over them.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "firmware/UpdateSession.h"
#include "firmware/UpdateView.h"
#include "firmware/DeviceTable.h"
#include "link/LinkController.h"
#include "sim/DeviceSimulator.h"
#include "unit/link/RecordingLinkView.h"

// Records the update's calls as short texts, in order ("Progress 12%", "Result Failed",
// "ProgressArea 1", ...); each names the section it is for only when it is not the one
// the test expects, so that a call to the wrong section shows as such.
class RecordingUpdateView : public UpdateView {
public:
    struct Box {
        std::string text;
        MessageTitle title;
        MessageIcon icon;
    };

    explicit RecordingUpdateView(UpdateDevice section) : section_(section) {}

    void ShowProgress(UpdateDevice device, const std::string& percent) override
    {
        Add(Prefix(device) + "Progress " + percent);
    }
    void ShowProgressArea(UpdateDevice device, bool show) override
    {
        Add(Prefix(device) + "ProgressArea " + (show ? "1" : "0"));
    }
    void ShowResultArea(UpdateDevice device, bool show) override
    {
        Add(Prefix(device) + "ResultArea " + (show ? "1" : "0"));
    }
    void ShowResult(UpdateDevice device, UpdateResult result) override
    {
        Add(Prefix(device) + "Result " + (result == UpdateResult::Finished ? "Finished" : "Failed"));
    }
    void RepaintPage() override { Add("Repaint"); }
    // Asked by the run before every attempt and drain: true once `stopWhen` says so.
    bool StopRequested() override { return stopWhen && stopWhen(); }
    std::function<bool()> stopWhen;
    void StopPolling() override { Add("StopPolling"); }
    void StartPolling(unsigned periodMs) override { Add("StartPolling " + std::to_string(periodMs)); }
    void ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back("Box " + text);
            boxes_.push_back({text, title, icon});
        }
        if (whileShown) whileShown();
    }
    // Run while a box is "up" (before ShowMessage returns), on the thread that shows it.
    std::function<void()> whileShown;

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
    // The percentages shown, in order.
    std::vector<std::string> ProgressTexts() const
    {
        const std::string prefix = "Progress ";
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
    std::string Prefix(UpdateDevice device) const { return device == section_ ? "" : "OTHER SECTION "; }
    void Add(std::string call)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }

    UpdateDevice section_;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<Box> boxes_;
};

// A simulator with its link controller and the update session. The controller's
// enumeration lists the simulator's stable path as a USB Link, so it is found again after
// an unplug and replug.
class UpdateBench {
public:
    UpdateBench(SimSettings settings, UpdateDevice device)
        : sim(settings),
          link(linkView, page.identity,
               [this](SSerInfoList& ports) {
                   ports.clear();
                   ports.push_back({"usb#vid_10c4&pid_ea60#SIM0001#1", "Simulated link (" + sim.StablePath() + ")"});
               }),
          view(device), session(link, page, view)
    {
    }

    bool Start() { return sim.Start(); }

    // Chooses the device type and ticks until the device is identified (at most `ticks`).
    bool Connect(LinkMode mode, bool fixMode = false, int ticks = 6)
    {
        link.mode = mode;
        link.fixMode = fixMode ? 1 : 0;
        for (int i = 0; i < ticks && link.state.load() != LinkState::DeviceConnected; ++i) link.Poll();
        return link.state.load() == LinkState::DeviceConnected;
    }

    // The update on the session's worker, as the window starts it; waits for its end.
    UpdateOutcome Update(UpdateDevice device, const std::string& path)
    {
        EXPECT_TRUE(session.Start(device, path));
        const std::optional<UpdateSession::Ending> ending = session.Wait();
        return ending ? ending->outcome : UpdateOutcome::Failed;
    }

    DeviceSimulator sim;
    RecordingLinkView linkView;
    DeviceTable page;
    LinkController link;
    RecordingUpdateView view;
    UpdateSession session;
};
