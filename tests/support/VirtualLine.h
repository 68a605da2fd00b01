#pragma once
// The simulated USB Link and device (sim/DeviceStateMachine.h) behind the line an update's
// exchanges run over, on a virtual clock: no real time passes, a run takes microseconds and
// is the same every time. The line itself can misbehave too: a byte on its way to the
// computer lost or repeated (the repeat after a delay, as a device that answers twice), and
// stray bytes at given times.
//
// Bytes written leave one after the other at 19200 baud (10 bits a byte) and reach the
// device as they leave; what the link and the device put on the line comes back at the time
// the machine gives it. Reads move the clock forward to the next byte or to their limit.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "link/ExchangeLine.h"
#include "sim/DeviceStateMachine.h"

struct LineFaults {
    std::set<std::size_t> lost;                     // bytes to the computer, by their number from 0, never arrive
    std::map<std::size_t, std::uint32_t> repeated;  // such a byte arrives again, this many ms later
    struct Stray {
        std::uint64_t atMs;
        std::uint8_t byte;
    };
    std::vector<Stray> strays;      // bytes nobody sent, at these times (ms from the start)
    std::set<std::size_t> changed;  // such a byte arrives with its bits inverted (changed on its way back)
    // The adapter holds every byte due to the computer from `fromMs` until `untilMs`, then
    // delivers them at once, in order (a USB adapter that stalls).
    struct Stall {
        std::uint64_t fromMs;
        std::uint64_t untilMs;
    };
    std::vector<Stall> stalls;
};

class VirtualLine : public ExchangeLine {
public:
    static constexpr SimTime kByteTime = std::chrono::nanoseconds(520833);  // 10 bits at 19200 baud

    explicit VirtualLine(SimSettings settings, LineFaults faults = {})
        : machine_(std::move(settings)), faults_(std::move(faults))
    {
        for (const LineFaults::Stray& s : faults_.strays) Arrive(std::chrono::milliseconds(s.atMs), s.byte);
    }

    bool Purge() override
    {
        if (gone_ || closed_) return false;
        Pump(now_);
        inbound_.erase(inbound_.begin(), std::find_if(inbound_.begin(), inbound_.end(),
                                                      [this](const Pending& p) { return p.due > now_; }));
        return true;
    }

    bool Write(const std::uint8_t* data, std::size_t count) override
    {
        if (gone_ || closed_) return false;
        SimTime t = std::max(now_, lineFreeAt_);
        for (std::size_t i = 0; i < count; ++i) {
            t += kByteTime;
            Pump(t);
            const SimFeedResult fed = machine_.Feed(&data[i], 1, t);
            Deliver(fed.out);
            if (fed.pulledOut) {
                gone_ = true;
                return false;
            }
        }
        lineFreeAt_ = t;
        ++writes_;
        return true;
    }

    ReadResult Read(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs, std::size_t& arrived,
                    const std::function<bool()>& stopRequested = {}) override
    {
        arrived = 0;
        if (gone_ || closed_) return ReadResult::HangUp;
        const SimTime end = now_ + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // The wait looks at the stop request once a slice, as the port's does.
            const SimTime slice = stopRequested ? std::min(end, now_ + std::chrono::milliseconds(kStopSliceMs)) : end;
            const ReadResult read = ReadUntil(buffer, count, slice, arrived);
            if (read != ReadResult::Timeout || now_ >= end || stopRequested()) return read;
        }
    }

    void Close() override { closed_ = true; }
    std::uint64_t NowMs() override
    {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now_).count());
    }
    void SleepMs(std::uint32_t ms) override { now_ += std::chrono::milliseconds(ms); }

    const SimRecord& Record() const { return machine_.Record(); }
    bool Closed() const { return closed_; }
    std::uint64_t Writes() const { return writes_; }

private:
    struct Pending {
        SimTime due;
        std::uint64_t order;
        std::uint8_t byte;
    };

    ReadResult ReadUntil(std::uint8_t* buffer, std::size_t count, SimTime deadline, std::size_t& arrived)
    {
        for (;;) {
            Pump(now_);
            while (arrived < count && !inbound_.empty() && inbound_.front().due <= now_) {
                buffer[arrived++] = inbound_.front().byte;
                inbound_.erase(inbound_.begin());
            }
            if (arrived == count) return ReadResult::Ok;
            std::optional<SimTime> next = machine_.NextDeadline();
            if (!inbound_.empty() && (!next || inbound_.front().due < *next)) next = inbound_.front().due;
            if (!next || *next > deadline) {
                now_ = std::max(now_, deadline);
                Pump(now_);
                while (arrived < count && !inbound_.empty() && inbound_.front().due <= now_) {
                    buffer[arrived++] = inbound_.front().byte;
                    inbound_.erase(inbound_.begin());
                }
                return arrived == count ? ReadResult::Ok : ReadResult::Timeout;
            }
            now_ = std::max(now_, *next);
        }
    }

    void Arrive(SimTime due, std::uint8_t byte)
    {
        for (const LineFaults::Stall& stall : faults_.stalls) {
            if (due >= std::chrono::milliseconds(stall.fromMs) && due < std::chrono::milliseconds(stall.untilMs)) {
                due = std::chrono::milliseconds(stall.untilMs);
            }
        }
        const Pending p{due, order_++, byte};
        inbound_.insert(std::upper_bound(inbound_.begin(), inbound_.end(), p,
                                         [](const Pending& a, const Pending& b) {
                                             return a.due != b.due ? a.due < b.due : a.order < b.order;
                                         }),
                        p);
    }

    void Deliver(const std::vector<SimOutput>& out)
    {
        for (const SimOutput& o : out) {
            const std::size_t index = outIndex_++;
            if (faults_.lost.count(index) != 0) continue;
            const std::uint8_t byte = faults_.changed.count(index) != 0 ? static_cast<std::uint8_t>(~o.byte) : o.byte;
            Arrive(o.due, byte);
            const auto again = faults_.repeated.find(index);
            if (again != faults_.repeated.end()) Arrive(o.due + std::chrono::milliseconds(again->second), byte);
        }
    }

    // Lets the device's time run to `until`: a packet idle for its gap ends (and is answered).
    void Pump(SimTime until)
    {
        while (!gone_) {
            const std::optional<SimTime> d = machine_.NextDeadline();
            if (!d || *d > until) return;
            Deliver(machine_.Advance(*d));
        }
    }

    DeviceStateMachine machine_;
    LineFaults faults_;
    SimTime now_{};
    SimTime lineFreeAt_{};
    std::vector<Pending> inbound_;
    std::uint64_t order_ = 0;
    std::size_t outIndex_ = 0;
    std::uint64_t writes_ = 0;
    bool gone_ = false;
    bool closed_ = false;
};
