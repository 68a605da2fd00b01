#include "firmware/UpdateExchange.h"

#include <algorithm>
#include <cstring>

#include "platform/Clock.h"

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

// When each attempt went out, to size the settle after an open answer: a device that
// answers late answers each attempt about as late, so its owed answers arrive as far apart
// as the attempts went out.
class AttemptTimes {
public:
    void Sent()
    {
        const std::uint64_t now = MonotonicMs();
        if (count_ > 0 && now - last_ > widestMs_) widestMs_ = now - last_;
        last_ = now;
        ++count_;
    }
    // After a success that followed an open answer: the answers still owed to the earlier
    // attempts are swallowed, not read as the next exchange's. The line must stay quiet for
    // the widest spacing of the attempts and a gap; at most that long for each attempt.
    // False when the line hung up.
    bool Settle(LinkPort& port, std::uint32_t limitMs) const
    {
        const std::uint64_t quiet = widestMs_ + QuietGapMs(limitMs);
        const std::uint32_t quietMs = static_cast<std::uint32_t>(std::min<std::uint64_t>(quiet, 0xFFFFFFFFu / 8));
        return port.DrainAndPurge(quietMs, quietMs * static_cast<std::uint32_t>(std::min(count_, 8)));
    }

private:
    std::uint64_t last_ = 0;
    std::uint64_t widestMs_ = 0;
    int count_ = 0;
};

// How one attempt ended.
enum class Attempt {
    Answered,       // the wanted reply
    Refused,        // another reply byte: an answer, nothing of it is still on its way
    OpenAnswer,     // no reply in time, or an echo that differs: the answer may still come
    TransferError,  // the transfer cannot go on
};

// The attempts of one exchange under the rules of UpdateExchange.h: `attempt` sends once
// and says how it ended.
template <typename AttemptFn>
Result Attempts(LinkPort& port, std::uint32_t limitMs, int attempts, const StopCheck& stopRequested,
                std::uint64_t* retries, AttemptFn attempt)
{
    Before before = Before::Nothing;
    bool answerOwed = false;
    AttemptTimes times;
    for (int i = 0; i < attempts; ++i) {
        if (stopRequested()) return Result::Stopped;
        if (!PrepareRetry(port, before, limitMs)) return Result::TransferError;
        if (i > 0 && retries != nullptr) ++*retries;
        switch (attempt(times)) {
        case Attempt::TransferError: return Result::TransferError;
        case Attempt::OpenAnswer:
            before = Before::OpenAnswer;
            answerOwed = true;
            continue;
        case Attempt::Refused: before = Before::Refusal; continue;
        case Attempt::Answered: break;
        }
        if (answerOwed) {
            if (stopRequested()) return Result::Stopped;
            if (!times.Settle(port, limitMs)) return Result::TransferError;
        }
        return Result::Answered;
    }
    return Result::NoAnswer;
}

}  // namespace

std::uint32_t QuietGapMs(std::uint32_t limitMs)
{
    return std::max<std::uint32_t>(1, std::min(kQuietGapMs, limitMs / 4));
}

Result Handshake(LinkPort& port, std::uint8_t command, std::uint8_t reply, std::uint32_t limitMs, int attempts,
                 const StopCheck& stopRequested, std::uint64_t* retries)
{
    return Attempts(port, limitMs, attempts, stopRequested, retries, [&](AttemptTimes& times) {
        // SendCommand purges before it writes, which also ends a refusal's attempt. Its
        // time is taken when the byte goes out: the echo follows at once.
        times.Sent();
        if (!port.SendCommand(command) || (port.noEcho == 0 && port.rxBuffer[0] != command) ||
            !port.Read(1, port.rxBuffer, limitMs)) {
            return Attempt::OpenAnswer;
        }
        return port.rxBuffer[0] == reply ? Attempt::Answered : Attempt::Refused;
    });
}

Result SendPacket(LinkPort& port, const std::uint8_t* packet, std::uint8_t count, std::uint8_t ack,
                  std::uint32_t limitMs, int attempts, const StopCheck& stopRequested, std::uint64_t* retries)
{
    // The echo goes into a buffer of its own, so a retry sends the packet's bytes again
    // rather than whatever came back on the line.
    std::uint8_t echo[256];
    return Attempts(port, limitMs, attempts, stopRequested, retries, [&](AttemptTimes& times) {
        if (!port.Write(count, packet)) return Attempt::TransferError;
        times.Sent();
        if (port.noEcho == 0) {
            if (!port.Read(count, echo, limitMs)) return Attempt::TransferError;
            if (std::memcmp(echo, packet, count) != 0) return Attempt::OpenAnswer;
        }
        if (!port.Read(1, port.rxBuffer, limitMs)) return Attempt::OpenAnswer;
        return port.rxBuffer[0] == ack ? Attempt::Answered : Attempt::Refused;
    });
}

}  // namespace UpdateExchange
