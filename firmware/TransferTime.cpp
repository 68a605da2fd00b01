/*
 * Turns a packet plan into a best-case transfer time, using integers only.
 */
#include "firmware/TransferTime.h"

TransferTime EstimateTransferTime(const UpdateDeviceDescription& device, const PacketPlan& plan)
{
    TransferTime time;
    time.lineBytes = 2 * device.handshake.size();
    for (const std::uint8_t size : plan.sizes) time.lineBytes += size + 1u;
    // Adding kLineBaud - 1 rounds up: 2 bytes give 39199 / 19200 = 2 ms, not 1.
    const std::uint64_t lineMs = (time.lineBytes * kLineBitsPerByte * 1000 + kLineBaud - 1) / kLineBaud;
    time.milliseconds = lineMs + device.finishedPauseMs;
    return time;
}
