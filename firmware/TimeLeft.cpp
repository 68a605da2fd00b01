#include "firmware/TimeLeft.h"

#include <algorithm>

#include "firmware/TransferTime.h"
#include "firmware/UpdateExchange.h"

namespace {

std::uint64_t LineMs(std::uint64_t bytes)
{
    return (bytes * kLineBitsPerByte * 1000 + kLineBaud - 1) / kLineBaud;
}

}  // namespace

TimeLeft::TimeLeft(const UpdateDeviceDescription& device)
    : finalCheckMs_(
          std::max<std::uint32_t>(device.finishedPauseMs, UpdateExchange::CleanRunCheckMs(device.packetLimitMs)))
{
}

std::uint64_t TimeLeft::CheckpointMs(const TransferProgress& progress) const
{
    // A checkpoint is quiet for about a packet's echo and its gap; the average packet
    // stands for the longest one, which the figures do not name.
    const std::uint64_t packetBytes =
        progress.totalPackets == 0 ? 0 : (progress.totalBytes + progress.totalPackets - 1) / progress.totalPackets;
    return LineMs(packetBytes) + UpdateExchange::kCheckpointGapMs;
}

std::uint64_t TimeLeft::LineBoundSentMs(const TransferProgress& progress) const
{
    const std::uint64_t checkpoints = progress.sentPackets / UpdateExchange::kCheckpointEveryPackets;
    return LineMs(progress.sentBytes + progress.sentPackets) + checkpoints * CheckpointMs(progress);
}

std::uint64_t TimeLeft::LineBoundLeftMs(const TransferProgress& progress) const
{
    const std::uint64_t bytes = progress.totalBytes - std::min(progress.sentBytes, progress.totalBytes);
    const std::uint64_t packets = progress.totalPackets - std::min(progress.sentPackets, progress.totalPackets);
    const std::uint64_t checkpoints =
        progress.totalPackets / UpdateExchange::kCheckpointEveryPackets -
        std::min(progress.totalPackets, progress.sentPackets) / UpdateExchange::kCheckpointEveryPackets;
    return LineMs(bytes + packets) + checkpoints * CheckpointMs(progress) + finalCheckMs_;
}

std::uint64_t TimeLeft::EstimateMs(const TransferProgress& progress, std::uint64_t nowMs) const
{
    const std::uint64_t boundLeft = LineBoundLeftMs(progress);
    const std::uint64_t boundSent = LineBoundSentMs(progress);
    if (boundSent == 0) return boundLeft;
    // The part of the transfer still to come, at the pace measured so far, blended with the
    // line's pace while little has been measured; the check before Finished is no pace of
    // the device's and is counted as it is.
    const std::uint64_t transferLeft = boundLeft - finalCheckMs_;
    const std::uint64_t elapsed = nowMs - *startMs_;
    const std::uint64_t weight = std::min(boundSent, kPaceTakeoverMs);  // of kPaceTakeoverMs
    const std::uint64_t measured = transferLeft * elapsed / boundSent;
    const std::uint64_t blended = (measured * weight + transferLeft * (kPaceTakeoverMs - weight)) / kPaceTakeoverMs;
    return blended + finalCheckMs_;
}

void TimeLeft::Show(std::uint64_t estimate, std::uint64_t nowMs, bool caused)
{
    if (!caused) {
        const std::uint64_t countdown = LeftMs(nowMs).value_or(estimate);
        estimate = std::min(estimate, countdown + kMostRiseMs);
    }
    shownMs_ = estimate;
    shownAtMs_ = nowMs;
}

void TimeLeft::Transfer(const TransferProgress& progress, std::uint64_t nowMs)
{
    if (checking_) return;
    const bool first = !startMs_;
    if (first) startMs_ = nowMs;
    const bool retried = progress.retries > retries_;
    retries_ = progress.retries;
    Show(EstimateMs(progress, nowMs), nowMs, first || retried);
}

void TimeLeft::FinalCheck(std::uint32_t ms, std::uint64_t nowMs)
{
    if (!startMs_) startMs_ = nowMs;
    checking_ = true;
    // The check's own length is known: it is what is left, whatever was shown before.
    shownMs_ = ms;
    shownAtMs_ = nowMs;
}

std::optional<std::uint64_t> TimeLeft::LeftMs(std::uint64_t nowMs) const
{
    if (!startMs_) return std::nullopt;
    const std::uint64_t since = nowMs > shownAtMs_ ? nowMs - shownAtMs_ : 0;
    return shownMs_ > since ? shownMs_ - since : 0;
}
