#pragma once
// The time an update still takes, as the command line and the window show it: from the
// bytes still to send and the pace measured so far. Before the first packet the pace is the
// line's own (19200 baud, 10 bits a byte, as firmware/TransferTime.h counts it: each packet
// and its acknowledgement, the checkpoints' quiet spells and the check before Finished);
// from then on the line bound of what is left is scaled by how much longer than its bound
// the part already sent took. The measured pace takes over from the line's within the first
// second of line time, so that a first packet's slow start does not swing the figure.
//
// What the user sees follows two rules:
//  - it counts down between figures and stops at zero: never below it;
//  - it never goes up by more than kMostRiseMs from one figure to the next (a countdown of
//    the figure shown before), unless a repeated attempt (a retry) gave the line more to
//    do, which is its cause.
// After the last packet it is the check before Finished that is left: the time that check
// listens for at most, counted down.
//
// Times are milliseconds of one steady clock the caller gives (deterministic tests).
#include <cstdint>
#include <optional>

#include "firmware/UpdateDevices.h"
#include "firmware/UpdateView.h"

class TimeLeft {
public:
    // The most the time shown may go up from one figure to the next without a cause.
    static constexpr std::uint64_t kMostRiseMs = 1000;
    // The line time over which the measured pace takes over from the line's.
    static constexpr std::uint64_t kPaceTakeoverMs = 1000;

    explicit TimeLeft(const UpdateDeviceDescription& device);

    // The transfer's figures at `nowMs`: after the handshake (nothing sent) and after each
    // packet's exchange. The first figures start the measured pace.
    void Transfer(const TransferProgress& progress, std::uint64_t nowMs);
    // After the last packet: the check before Finished listens for up to `ms` from `nowMs`.
    void FinalCheck(std::uint32_t ms, std::uint64_t nowMs);

    // The time left at `nowMs` (not before the figures last given); nothing before the first
    // figures.
    std::optional<std::uint64_t> LeftMs(std::uint64_t nowMs) const;

    // The line bound of what `progress` still has to send, the check before Finished
    // included: the time left before the first packet.
    std::uint64_t LineBoundLeftMs(const TransferProgress& progress) const;

private:
    // The line bound of the packets, acknowledgements and checkpoints of `progress` sent so far.
    std::uint64_t LineBoundSentMs(const TransferProgress& progress) const;
    std::uint64_t CheckpointMs(const TransferProgress& progress) const;
    // What the estimate says at `nowMs`, before the rules.
    std::uint64_t EstimateMs(const TransferProgress& progress, std::uint64_t nowMs) const;
    // Sets the figure shown from `estimate` at `nowMs` under the rules; `caused`: it may rise.
    void Show(std::uint64_t estimate, std::uint64_t nowMs, bool caused);

    std::uint32_t finalCheckMs_;
    std::optional<std::uint64_t> startMs_;  // the first figures'
    std::uint64_t retries_ = 0;
    bool checking_ = false;
    std::uint64_t shownMs_ = 0;    // the figure shown last ...
    std::uint64_t shownAtMs_ = 0;  // ... and when
};
