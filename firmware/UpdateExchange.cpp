#include "firmware/UpdateExchange.h"

#include <algorithm>
#include <cstring>

namespace UpdateExchange {

namespace {

// What the attempt before the next one left on the line.
enum class Before {
    Nothing,     // the first attempt
    Refusal,     // a wrong reply: the answer came, the line holds nothing of it
    OpenAnswer,  // no reply in time, or an echo that differs: its answer may still come
};

// Readies the line for the next attempt. False when the line hung up.
bool PrepareRetry(LinkPort& port, Before before, std::uint32_t limitMs)
{
    switch (before) {
    case Before::Nothing: return true;
    case Before::Refusal: return port.Purge();
    case Before::OpenAnswer: return port.DrainAndPurge(QuietGapMs(limitMs), limitMs);
    }
    return true;
}

// After a success that followed an open answer: the answers still owed to the earlier
// attempts are swallowed here, not read as the next exchange's. False when the line hung up.
bool Settle(LinkPort& port, std::uint32_t limitMs)
{
    return port.DrainAndPurge(limitMs, 2 * limitMs);
}

}  // namespace

std::uint32_t QuietGapMs(std::uint32_t limitMs)
{
    return std::max<std::uint32_t>(1, std::min(kQuietGapMs, limitMs / 4));
}

Result Handshake(LinkPort& port, std::uint8_t command, std::uint8_t reply, std::uint32_t limitMs, int attempts,
                 const StopCheck& stopRequested)
{
    Before before = Before::Nothing;
    bool answerOwed = false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (stopRequested()) return Result::Stopped;
        if (!PrepareRetry(port, before, limitMs)) return Result::TransferError;
        // SendCommand purges before it writes, which also ends a refusal's attempt.
        if (!port.SendCommand(command) || (port.noEcho == 0 && port.rxBuffer[0] != command) ||
            !port.Read(1, port.rxBuffer, limitMs)) {
            before = Before::OpenAnswer;
            answerOwed = true;
            continue;
        }
        if (port.rxBuffer[0] != reply) {
            before = Before::Refusal;
            continue;
        }
        if (answerOwed) {
            if (stopRequested()) return Result::Stopped;
            if (!Settle(port, limitMs)) return Result::TransferError;
        }
        return Result::Answered;
    }
    return Result::NoAnswer;
}

Result SendPacket(LinkPort& port, const std::uint8_t* packet, std::uint8_t count, std::uint8_t ack,
                  std::uint32_t limitMs, int attempts, const StopCheck& stopRequested)
{
    // The echo goes into a buffer of its own, so a retry sends the packet's bytes again
    // rather than whatever came back on the line.
    std::uint8_t echo[256];
    Before before = Before::Nothing;
    bool answerOwed = false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (stopRequested()) return Result::Stopped;
        if (!PrepareRetry(port, before, limitMs)) return Result::TransferError;
        if (!port.Write(count, packet)) return Result::TransferError;
        if (port.noEcho == 0) {
            if (!port.Read(count, echo, limitMs)) return Result::TransferError;
            if (std::memcmp(echo, packet, count) != 0) {
                before = Before::OpenAnswer;
                answerOwed = true;
                continue;
            }
        }
        if (!port.Read(1, port.rxBuffer, limitMs)) {
            before = Before::OpenAnswer;
            answerOwed = true;
            continue;
        }
        if (port.rxBuffer[0] != ack) {
            before = Before::Refusal;
            continue;
        }
        if (answerOwed) {
            if (stopRequested()) return Result::Stopped;
            if (!Settle(port, limitMs)) return Result::TransferError;
        }
        return Result::Answered;
    }
    return Result::NoAnswer;
}

}  // namespace UpdateExchange
