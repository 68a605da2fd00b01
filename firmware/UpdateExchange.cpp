#include "firmware/UpdateExchange.h"

#include "link/Protocol.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace UpdateExchange {

std::uint32_t QuietGapMs(std::uint32_t limitMs)
{
    return std::max<std::uint32_t>(1, std::min(kQuietGapMs, limitMs / 4));
}

std::uint32_t LatestAnswerMs(std::uint32_t limitMs)
{
    return 2 * limitMs;
}

std::uint32_t AnswerMarginMs(std::uint32_t limitMs)
{
    return 2 * limitMs;
}

std::uint32_t CleanRunCheckMs(std::uint32_t limitMs)
{
    return limitMs + QuietGapMs(limitMs);
}

std::uint32_t OwedAnswerWaitMs(std::uint32_t limitMs)
{
    return LatestAnswerMs(limitMs) + AnswerMarginMs(limitMs) + QuietGapMs(limitMs);
}

namespace {

// True when `echo` is `sent` with exactly one byte changed, and could not also be `sent`
// with a byte slipped in at that place (the rest shifted by one, the last still on its way):
// a changed byte adds nothing to the line; a slipped-in byte is one more than we sent.
bool OneByteChanged(const std::uint8_t* sent, const std::uint8_t* echo, std::size_t count)
{
    std::size_t at = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (echo[i] == sent[i]) continue;
        if (at != count) return false;  // more than one
        at = i;
    }
    if (at == count || at + 1 == count) return false;  // none, or the last (a slip-in looks the same)
    return std::memcmp(echo + at + 1, sent + at, count - at - 1) != 0;
}

}  // namespace

// What one exchange has sent and had back.
struct Conversation::Ledger {
    int sent = 0;         // attempts that went out
    int answers = 0;      // answer bytes read (replies, and answers caught by a drain or settle)
    bool counted = true;  // false once an echo differed: its bytes mixed echo and answers
    std::uint64_t lastReachedMs = 0;

    int Owed() const { return sent > answers ? sent - answers : 0; }
};

// How one attempt ended.
enum class Conversation::Attempt {
    Answered,         // the wanted reply
    Changed,          // an echo with one byte changed: the device most likely heard it so
    Refused,          // another reply byte: an answer
    Open,             // no reply in time, or an echo that differs: the answer may still come
    TransferError,    // the transfer cannot go on
    Unexplained,      // a byte no exchange explains
    NotInUpdateMode,  // the first packet had no answer: the device may not be in update mode
    Stopped,
};

Conversation::Conversation(ExchangeLine& line, StopCheck stopRequested, std::uint64_t* retries)
    : line_(line), stopRequested_(std::move(stopRequested)), retries_(retries)
{
}

Conversation::Wait Conversation::ReadByte(std::uint8_t& byte, std::uint32_t timeoutMs, bool stoppable)
{
    // A byte that has already come is taken before a stop is looked at: an acknowledgement
    // that arrived with the stop still counts.
    std::size_t arrived = 0;
    const std::function<bool()> stop = stoppable ? std::function<bool()>([this] { return StopRequested(); }) : nullptr;
    switch (line_.Read(&byte, 1, timeoutMs, arrived, stop)) {
    case ExchangeLine::ReadResult::Ok: lastHeardMs_ = line_.NowMs(); return Wait::Byte;
    case ExchangeLine::ReadResult::HangUp: return Wait::HangUp;
    case ExchangeLine::ReadResult::Timeout: break;
    }
    return stoppable && StopRequested() ? Wait::Stopped : Wait::Timeout;
}

// Takes the bytes that are already waiting, then purges. Between exchanges (`ledger` null)
// nothing is owed, so any byte is unexplained; within one, a byte is an answer while one is
// owed and the count holds.
Result Conversation::TakeWaiting(Ledger* ledger)
{
    std::uint8_t byte = 0;
    for (;;) {
        std::size_t arrived = 0;
        const ExchangeLine::ReadResult read = line_.Read(&byte, 1, 0, arrived);
        if (read == ExchangeLine::ReadResult::HangUp) return Result::TransferError;
        if (read != ExchangeLine::ReadResult::Ok) break;
        if (ledger == nullptr) {
            if (!firstExchange_) return Result::Unexplained;
        } else if (ledger->counted) {
            if (ledger->Owed() == 0 && !firstExchange_) return Result::Unexplained;
            ++ledger->answers;
        }
    }
    return line_.Purge() ? Result::Answered : Result::TransferError;
}

// Before a retry whose answer is open: reads until the line has been quiet for `quietMs`
// (at most `maxMs`), then purges.
Result Conversation::Drain(Ledger& ledger, std::uint32_t quietMs, std::uint32_t maxMs)
{
    const std::uint64_t start = line_.NowMs();
    std::uint64_t lastByte = start;
    for (;;) {
        const std::uint64_t now = line_.NowMs();
        if (now - lastByte >= quietMs || now - start >= maxMs) break;
        const std::uint64_t wait = std::min<std::uint64_t>(quietMs - (now - lastByte), maxMs - (now - start));
        std::uint8_t byte = 0;
        switch (ReadByte(byte, static_cast<std::uint32_t>(wait))) {
        case Wait::Stopped: return Result::Stopped;
        case Wait::HangUp: return Result::TransferError;
        case Wait::Timeout: continue;
        case Wait::Byte: break;
        }
        lastByte = line_.NowMs();
        if (ledger.counted) {
            if (ledger.Owed() == 0 && !firstExchange_) return Result::Unexplained;
            ++ledger.answers;
        }
    }
    return TakeWaiting(&ledger);
}

// After the wanted reply, while answers may still be owed: reads them until the count is
// complete or none can come any more (the time bound), so that none is left for the next
// exchange.
Result Conversation::Settle(Ledger& ledger, std::uint32_t limitMs)
{
    const std::uint64_t bound = ledger.lastReachedMs + OwedAnswerWaitMs(limitMs);
    while (!ledger.counted || ledger.Owed() > 0) {
        const std::uint64_t now = line_.NowMs();
        if (now >= bound) break;
        std::uint8_t byte = 0;
        switch (ReadByte(byte, static_cast<std::uint32_t>(bound - now))) {
        case Wait::Stopped: return Result::Stopped;
        case Wait::HangUp: return Result::TransferError;
        case Wait::Timeout: continue;
        case Wait::Byte: break;
        }
        if (ledger.counted) ++ledger.answers;
    }
    // Every answer has come, or none can come any more: the line holds nothing of this
    // exchange.
    ledger.counted = true;
    ledger.answers = ledger.sent;
    return Result::Answered;
}

Conversation::Attempt Conversation::CheckEcho(Ledger& ledger, const std::uint8_t* sent, std::size_t count,
                                              std::uint32_t echoLimitMs, bool echoMustCome)
{
    std::uint8_t echo[256];
    std::size_t have = 0;
    const ExchangeLine::ReadResult read =
        line_.Read(echo, count, echoLimitMs, have, [this] { return StopRequested(); });
    if (read == ExchangeLine::ReadResult::HangUp) return Attempt::TransferError;
    if (read == ExchangeLine::ReadResult::Timeout) {
        if (StopRequested()) return Attempt::Stopped;
        if (echoMustCome) return Attempt::TransferError;
        // A handshake byte whose echo did not come: the device may have it all the same.
        if (have > 0) ledger.counted = false;
        return Attempt::Open;
    }
    ledger.lastReachedMs = lastReachedMs_ = line_.NowMs();
    echoLongestMs_ = std::max(echoLongestMs_, lastReachedMs_ - writtenAtMs_);
    if (std::memcmp(echo, sent, count) == 0) return Attempt::Answered;  // the echo is right
    // One byte changed, the others in place: no byte was added. On a one-wire line the echo
    // is what was on the wire, so the device most likely received the changed byte.
    if (OneByteChanged(sent, echo, count)) return Attempt::Changed;
    // A byte in the echo that is not ours. Nothing explains it before any answer is owed.
    // With an earlier attempt's answer owed, it may be that answer, or the device's answer
    // to a packet it framed from the end of that attempt and the start of this one (it
    // missed a byte): this packet's other bytes then reached it outside any packet. Either
    // way nothing it holds can be vouched for.
    if (!firstExchange_ && (echoMustCome || (ledger.counted && ledger.Owed() <= 1))) return Attempt::Unexplained;
    ledger.counted = false;
    return Attempt::Open;
}

Conversation::Attempt Conversation::ReadReply(Ledger& ledger, std::uint8_t wanted, std::uint32_t limitMs)
{
    std::uint8_t byte = 0;
    switch (ReadByte(byte, limitMs)) {
    case Wait::Stopped: return Attempt::Stopped;
    case Wait::HangUp: return Attempt::TransferError;
    case Wait::Timeout: return Attempt::Open;
    case Wait::Byte: break;
    }
    ++ledger.answers;
    // The device's own pace: an answer within the reply limit (a late one is a fault, not a pace).
    const std::uint64_t took = line_.NowMs() - ledger.lastReachedMs;
    if (took <= limitMs) answerLongestMs_ = std::max(answerLongestMs_, took);
    return byte == wanted ? Attempt::Answered : Attempt::Refused;
}

// After an attempt whose echo showed a changed byte: the device's answer tells what it did
// with it. An acknowledgement means it took a packet that is not the one sent. Silence is
// no proof it did not (its acknowledgement may have been lost on the way back, or it waits
// for the rest of a packet whose length byte changed). Only a refusal makes sending the
// packet again sound.
Conversation::Attempt Conversation::ReadAnswerToChanged(Ledger& ledger, std::uint8_t wanted, std::uint32_t limitMs)
{
    const Attempt answer = ReadReply(ledger, wanted, limitMs);
    return answer == Attempt::Answered || answer == Attempt::Open ? Attempt::Unexplained : answer;
}

// The first packet's attempt had no answer in time. Until the device has answered a
// packet, silence may mean it never entered update mode (a step it did not take, and a
// byte of noise that looked like the step's reply): every byte sent again would be a
// command to it. So the answer is waited for as long as an owed one is; none means no answer.
Conversation::Attempt Conversation::AwaitFirstPacketAnswer(Ledger& ledger, std::uint8_t wanted, std::uint32_t limitMs)
{
    const std::uint64_t bound = ledger.lastReachedMs + OwedAnswerWaitMs(limitMs);
    const std::uint64_t now = line_.NowMs();
    if (now >= bound) return Attempt::Open;
    // Later than the reply limit: it says nothing of the device's pace.
    std::uint8_t byte = 0;
    switch (ReadByte(byte, static_cast<std::uint32_t>(bound - now))) {
    case Wait::Stopped: return Attempt::Stopped;
    case Wait::HangUp: return Attempt::TransferError;
    case Wait::Timeout: return Attempt::Open;
    case Wait::Byte: break;
    }
    ++ledger.answers;
    return byte == wanted ? Attempt::Answered : Attempt::Refused;
}

template <typename AttemptFn>
Result Conversation::Exchange(std::uint32_t limitMs, int attempts, bool purgeFirst, AttemptFn attempt)
{
    Ledger ledger;
    Attempt last = Attempt::Answered;
    for (int i = 0; i < attempts; ++i) {
        if (StopRequested()) return Result::Stopped;
        // Ready the line: whatever is waiting is accounted for, then purged.
        Result ready = Result::Answered;
        if (i == 0) {
            // A handshake byte goes out after a purge; a packet goes out at once, and a byte
            // that was waiting shows in its echo.
            if (purgeFirst) ready = TakeWaiting(nullptr);
        } else if (last == Attempt::Open) {
            ready = Drain(ledger, QuietGapMs(limitMs), limitMs);
        } else {
            ready = TakeWaiting(&ledger);  // a refusal: its answer came, the next goes out at once
        }
        if (ready != Result::Answered) return ready;
        if (i > 0 && retries_ != nullptr) ++*retries_;
        ++ledger.sent;
        last = attempt(ledger);
        if (last == Attempt::Open) anyOpen_ = true;
        switch (last) {
        case Attempt::TransferError: return Result::TransferError;
        case Attempt::Unexplained: return Result::Unexplained;
        case Attempt::Stopped: return Result::Stopped;
        case Attempt::NotInUpdateMode: return Result::NoAnswer;
        case Attempt::Open:
        case Attempt::Refused:
        case Attempt::Changed: continue;
        case Attempt::Answered: break;
        }
        const Result settled = Settle(ledger, limitMs);
        if (settled == Result::Answered) firstExchange_ = false;
        // Acknowledged is acknowledged: a stop during the settle is seen before the next
        // exchange.
        return settled == Result::Stopped ? Result::Answered : settled;
    }
    return StopRequested() ? Result::Stopped : Result::NoAnswer;
}

Result Conversation::Handshake(std::uint8_t command, std::uint8_t reply, std::uint32_t limitMs, int attempts)
{
    return Exchange(limitMs, attempts, /*purgeFirst=*/true, [&](Ledger& ledger) {
        writtenAtMs_ = line_.NowMs();
        if (!line_.Write(&command, 1)) return Attempt::Open;
        written_ = true;
        const Attempt echo = CheckEcho(ledger, &command, 1, Protocol::kEchoLimitMs, /*echoMustCome=*/false);
        if (echo != Attempt::Answered) return echo;
        return ReadReply(ledger, reply, limitMs);
    });
}

Result Conversation::SendPacket(const std::uint8_t* packet, std::uint8_t count, std::uint8_t ack, std::uint32_t limitMs,
                                int attempts)
{
    const Result result = Exchange(limitMs, attempts, /*purgeFirst=*/false, [&](Ledger& ledger) {
        writtenAtMs_ = line_.NowMs();
        if (!line_.Write(packet, count)) return Attempt::TransferError;
        written_ = true;
        const Attempt echo = CheckEcho(ledger, packet, count, limitMs, /*echoMustCome=*/true);
        if (echo == Attempt::Changed) return ReadAnswerToChanged(ledger, ack, limitMs);
        if (echo != Attempt::Answered) return echo;
        const Attempt reply = ReadReply(ledger, ack, limitMs);
        if (reply != Attempt::Open || packetAnswered_ || ledger.answers > 0) return reply;
        anyOpen_ = true;
        const Attempt late = AwaitFirstPacketAnswer(ledger, ack, limitMs);
        return late == Attempt::Open ? Attempt::NotInUpdateMode : late;
    });
    if (result == Result::Answered) {
        packetAnswered_ = true;
        ++packetsSinceCheckpoint_;
    }
    return result;
}

std::uint32_t Conversation::SlipRevealedAfterMs(std::uint32_t gapMs) const
{
    return static_cast<std::uint32_t>(2 * answerLongestMs_ + echoLongestMs_ + gapMs);
}

std::uint32_t Conversation::QuietAfterLastPacketMs(std::uint32_t limitMs) const
{
    const std::uint32_t owed = OwedAnswerWaitMs(limitMs);
    if (anyOpen_) return owed;
    // Every answer in time (T) to one of the last packets, and the last packet's own answer
    // when one credited before was not the device's (at the device's own pace).
    return std::min(owed, std::max(CleanRunCheckMs(limitMs), SlipRevealedAfterMs(QuietGapMs(limitMs))));
}

bool Conversation::CheckpointDue() const
{
    return packetsSinceCheckpoint_ >= kCheckpointEveryPackets;
}

Result Conversation::Checkpoint(std::uint32_t limitMs)
{
    // Counted from the last byte heard: a wait for an owed answer just before may have kept
    // the line quiet long enough already (and a longer spell could outlast a watchdog).
    const std::uint64_t quiet = std::min(OwedAnswerWaitMs(limitMs), SlipRevealedAfterMs(kCheckpointGapMs));
    const std::uint64_t until = std::max(line_.NowMs(), lastHeardMs_ + quiet);
    packetsSinceCheckpoint_ = 0;
    return ListenQuietUntil(until);
}

Result Conversation::ListenQuietUntil(std::uint64_t until)
{
    for (;;) {
        const std::uint64_t now = line_.NowMs();
        if (now >= until) return Result::Answered;
        std::uint8_t byte = 0;
        switch (ReadByte(byte, static_cast<std::uint32_t>(until - now))) {
        case Wait::Stopped: return Result::Stopped;
        case Wait::HangUp: return Result::TransferError;
        case Wait::Timeout: continue;
        case Wait::Byte: return Result::Unexplained;
        }
    }
}

Result Conversation::ConfirmQuiet(std::uint32_t minMs, std::uint32_t limitMs)
{
    const std::uint64_t start = line_.NowMs();
    return ListenQuietUntil(std::max(start + minMs, lastReachedMs_ + QuietAfterLastPacketMs(limitMs)));
}

}  // namespace UpdateExchange
