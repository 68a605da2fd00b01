#include "firmware/UpdateExchange.h"

#include <cstring>

namespace UpdateExchange {

namespace {

// Before a retry: let a late reply arrive and throw it away, then start clean.
bool CleanLineForRetry(LinkPort& port, std::uint32_t limitMs)
{
    return port.DrainAndPurge(limitMs, limitMs * kDrainLimits);
}

}  // namespace

bool Handshake(LinkPort& port, std::uint8_t command, std::uint8_t reply, std::uint32_t limitMs, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0 && !CleanLineForRetry(port, limitMs)) return false;
        if (!port.SendCommand(command)) continue;
        if (port.noEcho == 0 && port.rxBuffer[0] != command) continue;
        if (port.Read(1, port.rxBuffer, limitMs) && port.rxBuffer[0] == reply) return true;
    }
    return false;
}

PacketResult SendPacket(LinkPort& port, const std::uint8_t* packet, std::uint8_t count, std::uint8_t ack,
                        std::uint32_t limitMs, int attempts)
{
    // The echo goes into a buffer of its own, so a retry sends the packet's bytes again
    // rather than whatever came back on the line.
    std::uint8_t echo[256];
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0 && !CleanLineForRetry(port, limitMs)) return PacketResult::TransferError;
        if (!port.Write(count, packet)) return PacketResult::TransferError;
        if (port.noEcho == 0) {
            if (!port.Read(count, echo, limitMs)) return PacketResult::TransferError;
            if (std::memcmp(echo, packet, count) != 0) continue;
        }
        if (port.Read(1, port.rxBuffer, limitMs) && port.rxBuffer[0] == ack) return PacketResult::Acknowledged;
    }
    return PacketResult::NoAck;
}

}  // namespace UpdateExchange
