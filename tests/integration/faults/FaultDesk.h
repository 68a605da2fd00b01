#pragma once
// A stand-in for the main window that the fault cases run against: it owns a simulated
// link, the link controller, the firmware page's data and the update session the window
// uses, shows what the controller and the updates report (lamps, menu checks, the polling
// timer, the result, message boxes), and turns the polling timer into ticks the way the
// window's timer handler does: the session's Tick, so the gate that keeps polls off the
// port during an update is the window's own.
//
// Ticks are driven by RunUntil, at a chosen period. 500 ms is the real one and matters
// where a late reply must be purged by the next tick; shorter periods keep the cases
// quick where nothing late is in flight.
//
// Every case also runs under a Watchdog: a case that does not end within its bound ends
// the whole test program with a message naming it, so a hang shows as a failure.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "firmware/UpdateDevices.h"
#include "firmware/UpdateSession.h"
#include "firmware/UpdateView.h"
#include "firmware/DeviceTable.h"
#include "link/LinkController.h"
#include "link/LinkView.h"
#include "platform/Clock.h"
#include "sim/DeviceSimulator.h"

// ---------------------------------------------------------------- the updates' figures

// The time limits and attempts of both updates, as their device descriptions give them.
namespace EscFigures {
inline const std::uint32_t kStep1TimeoutMs = EscUpdateDevice().handshake[0].limitMs;
inline const int kStep1Attempts = EscUpdateDevice().handshake[0].attempts;
inline const std::uint32_t kStep2TimeoutMs = EscUpdateDevice().handshake[1].limitMs;
inline const std::uint32_t kStep3TimeoutMs = EscUpdateDevice().handshake[2].limitMs;
inline const std::uint32_t kPacketTimeoutMs = EscUpdateDevice().packetLimitMs;
inline const int kPacketAttempts = EscUpdateDevice().packetAttempts;
inline const std::uint32_t kFinishedPauseMs = EscUpdateDevice().finishedPauseMs;
}  // namespace EscFigures
namespace CardFigures {
inline const std::uint32_t kStepTimeoutMs = CardUpdateDevice().handshake[0].limitMs;
inline const int kStepAttempts = CardUpdateDevice().handshake[0].attempts;
inline const std::uint32_t kRecordTimeoutMs = CardUpdateDevice().packetLimitMs;
inline const int kRecordAttempts = CardUpdateDevice().packetAttempts;
inline const std::uint32_t kFinishedPauseMs = CardUpdateDevice().finishedPauseMs;
}  // namespace CardFigures

// ---------------------------------------------------------------- seed

// The seed of this run's random choices: VELDO_FAULT_SEED when set, otherwise a fresh one.
// Printed by every test that uses it, so a failing run can be repeated exactly.
inline std::uint64_t FaultSeed()
{
    static const std::uint64_t seed = [] {
        if (const char* text = std::getenv("VELDO_FAULT_SEED"); text != nullptr && *text != '\0') {
            return static_cast<std::uint64_t>(std::strtoull(text, nullptr, 0));
        }
        return (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    }();
    return seed;
}

// A generator for one test, derived from the run's seed and the test's own salt; prints the seed.
inline std::mt19937_64 SeededRandom(const char* test, std::uint64_t salt)
{
    const std::uint64_t seed = FaultSeed();
    std::printf("[ seed     ] %s: VELDO_FAULT_SEED=%llu\n", test, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    ::testing::Test::RecordProperty("fault_seed", std::to_string(seed));
    return std::mt19937_64(seed ^ (salt * 0x9E3779B97F4A7C15ull));
}

// ---------------------------------------------------------------- watchdog

// Ends the test program if the case it guards is still running after `limitMs`.
class Watchdog {
public:
    Watchdog(std::string what, std::uint32_t limitMs) : what_(std::move(what))
    {
        thread_ = std::thread([this, limitMs] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!done_cv_.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return done_; })) {
                std::fprintf(stderr, "WATCHDOG: \"%s\" still running after %u ms (VELDO_FAULT_SEED=%llu); giving up\n",
                             what_.c_str(), limitMs, static_cast<unsigned long long>(FaultSeed()));
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread thread_;
};

// Runs every case of a table at the same time, each on its own thread (they share nothing
// but the processor), so the slow ones do not add up.
template <typename Case>
void RunConcurrently(const std::vector<Case>& cases, const std::function<void(const Case&)>& run)
{
    std::vector<std::thread> threads;
    threads.reserve(cases.size());
    for (const Case& c : cases) threads.emplace_back([&run, &c] { run(c); });
    for (std::thread& t : threads) t.join();
}

// ---------------------------------------------------------------- the desk

class FaultDesk : public LinkView, public UpdateView {
public:
    struct Box {
        std::string text;
        MessageTitle title;
        MessageIcon icon;
    };
    // How the one update run that this desk started ended, as the window would show it.
    struct UpdateEnd {
        std::uint64_t startedMs = 0, endedMs = 0;
        std::vector<Box> boxes;
        std::optional<UpdateResult> result;  // the result picture, when one was set
        bool timerRunning = false;
    };

    explicit FaultDesk(SimSettings settings)
        : sim(std::move(settings)),
          link(*this, page.identity,
               [this](SSerInfoList& ports) {
                   // The simulator's stable path is there only while the adapter is plugged in.
                   ports.clear();
                   ports.push_back({"usb#vid_10c4&pid_ea60#SIM0001#1", "Simulated link (" + sim.StablePath() + ")"});
               }),
          session(link, page, *this)
    {
        session.OnEnded([this](const UpdateSession::Ending&) {
            std::lock_guard<std::mutex> lock(mutex_);
            end_.endedMs = MonotonicMs();
            end_.timerRunning = timerRunning_;
        });
    }

    ~FaultDesk() override { session.Wait(); }

    bool Start() { return sim.Start(); }

    // The Device menu, as the user picks it.
    void Choose(LinkMode mode, bool fixMode = false)
    {
        if (fixMode)
            link.ToggleFixMode();
        else if (mode == LinkMode::Esc)
            link.ToggleEsc();
        else if (mode == LinkMode::ProgramCard)
            link.ToggleProgramCard();
    }

    // One message of the polling timer, as the window handles it; false when the timer is
    // stopped.
    bool Tick()
    {
        if (!timerRunning_) return false;
        const std::uint64_t start = MonotonicMs();
        session.Tick([this](UpdateDevice device) { return PathForStart(device); });
        const std::uint64_t took = MonotonicMs() - start;
        std::lock_guard<std::mutex> lock(mutex_);
        if (took > longestTickMs_) longestTickMs_ = took;
        states_.push_back(link.state.load());
        return true;
    }

    // Ticks every `periodMs` (while the timer runs) until `done` holds, at most `limitMs`.
    // The period counts from the end of the last tick, also the one of an earlier call.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t limitMs, std::uint32_t periodMs)
    {
        const std::uint64_t end = MonotonicMs() + limitMs;
        while (!done()) {
            const std::uint64_t now = MonotonicMs();
            if (now >= end) return done();
            const std::uint64_t next = lastTickEndMs_ + periodMs;
            if (now >= next) {
                Tick();
                lastTickEndMs_ = MonotonicMs();
                continue;
            }
            SleepMs(static_cast<std::uint32_t>(std::min<std::uint64_t>(next - now, 5)));
        }
        return true;
    }

    // The page's start area: records the file and raises the request flag.
    void RequestEscUpdate(const std::string& path)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            escPath_ = path;
        }
        page.escUpdateRequested() = 1;
    }
    void RequestCardUpdate(const std::string& path)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cardPath_ = path;
        }
        page.cardUpdateRequested() = 1;
    }

    bool UpdateRunning() const { return session.Running(); }
    int WorkersStarted() const { return workersStarted_; }
    bool TimerRunning() const { return timerRunning_; }
    // True once a started update has ended and its worker has been joined.
    bool UpdateEnded()
    {
        if (workersStarted_ == 0 || session.Running()) return false;
        session.Wait();
        return true;
    }
    UpdateEnd LastUpdate() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return end_;
    }
    // The states after each tick since `from` (an index into the tick history).
    std::vector<LinkState> StatesSince(std::size_t from) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return from < states_.size() ? std::vector<LinkState>(states_.begin() + static_cast<long>(from), states_.end())
                                     : std::vector<LinkState>{};
    }
    std::size_t TickCount() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return states_.size();
    }
    std::uint64_t LongestTickMs() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return longestTickMs_;
    }
    // The three lamps as "on/off/off".
    std::string Lamps() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string text;
        for (Lamp lamp : {Lamp::Usb, Lamp::Esc, Lamp::Card}) {
            const auto it = lamps_.find(lamp);
            const bool on = it != lamps_.end() && it->second;
            text += std::string(text.empty() ? "" : "/") + (on ? "on" : "off");
        }
        return text;
    }

    // LinkView
    void ShowLamp(Lamp lamp, bool on) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lamps_[lamp] = on;
    }
    void ShowPrompt(bool) override {}
    bool IsDeviceItemChecked(DeviceMenuItem item) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return checks_[item];
    }
    void CheckDeviceItem(DeviceMenuItem item, bool checked) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        checks_[item] = checked;
    }
    void ShowDeviceChosen(bool) override {}
    // LinkView and UpdateView (the ticking thread and the worker)
    void StartPolling(unsigned periodMs) override
    {
        timerPeriodMs_ = periodMs;
        timerRunning_ = true;
    }
    void StopPolling() override { timerRunning_ = false; }
    // UpdateView (worker)
    void ShowProgress(UpdateDevice, const std::string&) override {}
    void ShowProgressArea(UpdateDevice, bool) override {}
    void ShowResultArea(UpdateDevice, bool) override {}
    void ShowResult(UpdateDevice, UpdateResult result) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        end_.result = result;
    }
    void RepaintPage() override {}
    void ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        end_.boxes.push_back({text, title, icon});
    }

    DeviceSimulator sim;
    DeviceTable page;
    LinkController link;
    UpdateSession session;

private:
    // Asked by the session just before it starts the requested update's worker.
    std::string PathForStart(UpdateDevice device)
    {
        ++workersStarted_;
        std::lock_guard<std::mutex> lock(mutex_);
        end_ = UpdateEnd{};
        end_.startedMs = MonotonicMs();
        return device == UpdateDevice::Esc ? escPath_ : cardPath_;
    }

    mutable std::mutex mutex_;
    std::map<Lamp, bool> lamps_;
    std::map<DeviceMenuItem, bool> checks_;
    std::vector<LinkState> states_;
    std::uint64_t longestTickMs_ = 0;
    std::uint64_t lastTickEndMs_ = 0;  // RunUntil's thread only
    std::string escPath_, cardPath_;
    UpdateEnd end_;
    std::atomic<bool> timerRunning_{true};  // the window starts its timer when it opens
    std::atomic<unsigned> timerPeriodMs_{LinkController::kStartPeriodMs};
    std::atomic<int> workersStarted_{0};
};

// ---------------------------------------------------------------- helpers

// A byte other than `right`, drawn at random.
inline std::uint8_t OtherByte(std::mt19937_64& random, std::uint8_t right)
{
    std::uint8_t b;
    do {
        b = static_cast<std::uint8_t>(random() & 0xFF);
    } while (b == right);
    return b;
}

// `count` random bytes that are not `right` as a whole.
inline std::vector<std::uint8_t> GarbledBytes(std::mt19937_64& random, const std::vector<std::uint8_t>& right)
{
    std::vector<std::uint8_t> bytes(right.size());
    do {
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random() & 0xFF);
    } while (bytes == right);
    return bytes;
}

inline const char* StateName(LinkState s)
{
    switch (s) {
    case LinkState::Disconnected: return "Disconnected";
    case LinkState::UsbConnected: return "UsbConnected";
    case LinkState::DeviceConnected: return "DeviceConnected";
    }
    return "?";
}

inline std::string StatesText(const std::vector<LinkState>& states)
{
    std::string text;
    for (LinkState s : states) text += std::string(text.empty() ? "" : " ") + StateName(s);
    return text;
}

// True when `states` holds `first` and, later, `then`.
inline bool Passes(const std::vector<LinkState>& states, LinkState first, LinkState then)
{
    bool seen = false;
    for (LinkState s : states) {
        if (seen && s == then) return true;
        if (s == first) seen = true;
    }
    return false;
}
