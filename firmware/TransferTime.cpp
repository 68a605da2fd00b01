#include "firmware/TransferTime.h"

#include <algorithm>

#include "firmware/UpdateExchange.h"

TransferTime EstimateTransferTime(const UpdateDeviceDescription& device, const PacketPlan& plan)
{
    TransferTime time;
    time.lineBytes = 2 * device.handshake.size();
    for (const std::uint8_t size : plan.sizes) time.lineBytes += size + 1u;
    const std::uint64_t lineMs = (time.lineBytes * kLineBitsPerByte * 1000 + kLineBaud - 1) / kLineBaud;
    // A checkpoint every kCheckpointEveryPackets keeps the line quiet for the longest
    // packet's echo and its gap (a device that answers at once).
    std::uint64_t longest = 0;
    for (const std::uint8_t size : plan.sizes) longest = std::max<std::uint64_t>(longest, size);
    const std::uint64_t echoMs = (longest * kLineBitsPerByte * 1000 + kLineBaud - 1) / kLineBaud;
    const std::uint64_t checkpoints = plan.sizes.size() / UpdateExchange::kCheckpointEveryPackets;
    time.milliseconds =
        lineMs + checkpoints * (echoMs + UpdateExchange::kCheckpointGapMs) +
        std::max<std::uint64_t>(device.finishedPauseMs, UpdateExchange::CleanRunCheckMs(device.packetLimitMs));
    return time;
}
