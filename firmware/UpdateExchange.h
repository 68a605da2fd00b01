#pragma once
// How both update procedures talk to the device once the run owns the line: the handshake
// steps and the packets, each an exchange of up to N attempts, checkpoints between packets,
// and the check before Finished. The rules below are held to by the schedule explorer in
// the tests (tests/unit/exchange), which runs them against the simulated device on a
// virtual clock under every schedule of up to two faults of the device model.
//
// The model of what a device and its line may do, what no rule on a one-byte
// acknowledgement can tell, and where a boot loader's watchdog and the rules cannot both be
// served are written down once, in docs/UPDATE-GUARANTEES.md. Its terms, used below: T is
// the exchange's reply limit (packets 2000 ms; handshake steps 100 or 1000 ms); an answer
// comes after at most D = 2 T (LatestAnswerMs), or up to a margin M = 2 T past D
// (AnswerMarginMs), or never; the line is one wire, so the echo is what was on it.
//
// ---- What the exchange guarantees ----------------------------------------------------------
//  - Finished means every packet was acknowledged by the device, in order, with every byte
//    that reached us accounted for: echoes of what we sent, and one answer per attempt.
//  - An answer counts only for the exchange that sent it. Each exchange keeps a ledger: the
//    attempts it sent and the answers it read. When an attempt's answer did not come in
//    time, the exchange does not end on a later answer until every attempt is answered
//    (the count) or no answer can still come (D + M + a gap after the last attempt).
//  - A byte the ledger cannot explain (a byte before any answer is owed; a byte inside a
//    packet's echo, which may be the device's answer to a packet it framed from the end of
//    an earlier attempt and the start of this one; more answers than attempts; a byte in a
//    checkpoint or the check before Finished) means the line said more than the exchanges
//    did: the run fails (Unexplained) rather than go on.
//  - A packet's echo with one byte changed and none added: the device most likely heard the
//    changed byte. Its answer decides: only a refusal lets the packet go again; an
//    acknowledgement (it took a packet that is not the file's) or silence (an acknowledgement
//    lost, or a length byte changed) fails the run.
//  - The first packet is not sent again while the device has answered none: silence may mean
//    it never entered update mode (a step not taken, and noise that looked like its reply),
//    and every byte more would be a command to it. Its answer is waited for as long as an
//    owed one; none fails the run. At most one packet reaches such a device.
//  - Every kCheckpointEveryPackets packets, and after the last one, the line must stay
//    quiet as long as the device's own pace would take to answer a packet whose
//    acknowledgement went to a byte of another's (twice its longest answer in time, the
//    longest echo and a gap): a run one answer ahead gives itself away there, so a slip
//    lasts at most until the next checkpoint.
//  - The check before Finished also covers every answer in time to the last packets (T and a
//    gap after the last), and after any attempt left unanswered in time, the longest wait
//    (D + M + a gap). It lasts at least the pause before Finished.
//  - A stop request is looked at before every attempt and within every wait, at least every
//    kStopSliceMs, the check before Finished included: a stop ends the run within that time
//    (a stop in the check is a stop: it was not yet known whether the device holds the file).
//  - Bounds: an attempt waits at most its echo limit plus T; a drain at most T; a wait for
//    owed answers D + M + a gap after the last attempt; a checkpoint and the check before
//    Finished at most that too.
#include <cstdint>
#include <functional>

#include "link/ExchangeLine.h"

namespace UpdateExchange {

// The longest a stop request waits inside a wait of the line.
inline constexpr std::uint32_t kStopSliceMs = ExchangeLine::kStopSliceMs;
// The quiet gap that ends the drain before a retry (at most a quarter of the limit).
inline constexpr std::uint32_t kQuietGapMs = 50;
// How often, in packets, the line is left quiet for a checkpoint, and the gap added to the
// device's pace there. (A checkpoint costs about a packet's echo: every 256 packets keeps it
// under 1 % of the line's time.)
inline constexpr std::uint32_t kCheckpointEveryPackets = 256;
inline constexpr std::uint32_t kCheckpointGapMs = 10;

// The quiet gap, in ms, for an exchange whose reply limit is `limitMs`.
std::uint32_t QuietGapMs(std::uint32_t limitMs);
// The model's bound on an answer's delay, D, for an exchange whose reply limit is `limitMs`.
std::uint32_t LatestAnswerMs(std::uint32_t limitMs);
// How much later than D an answer still owed is waited for (M).
std::uint32_t AnswerMarginMs(std::uint32_t limitMs);
// How long the check before Finished listens after the last packet in a run where every
// answer came in time from a device that answers at once: the reply limit and a gap.
std::uint32_t CleanRunCheckMs(std::uint32_t limitMs);
// How long after an attempt reached the device its owed answer is waited for: D, M and a gap.
std::uint32_t OwedAnswerWaitMs(std::uint32_t limitMs);

// True when the user asked to stop the run.
using StopCheck = std::function<bool()>;

enum class Result {
    Answered,       // the echo matched and the wanted reply came, with the ledger settled
    NoAnswer,       // every attempt failed on its echo or its reply
    TransferError,  // a write failed, a packet's echo did not come, or the line hung up
    Unexplained,    // the line carried a byte no exchange explains: no credit can be trusted
    Stopped,        // a stop request
};

// The exchanges of one update run, in order, on one line.
class Conversation {
public:
    // `retries`, when given, is increased by the attempts made after each exchange's first.
    Conversation(ExchangeLine& line, StopCheck stopRequested, std::uint64_t* retries = nullptr);

    // Sends `command` (after a purge) and waits for `reply`, up to `attempts` times. A
    // handshake byte whose echo does not come uses up an attempt.
    Result Handshake(std::uint8_t command, std::uint8_t reply, std::uint32_t limitMs, int attempts);
    // Sends one packet (no purge before it) and waits for `ack`, up to `attempts` times, for
    // the echo and for the acknowledgement within `limitMs` each.
    Result SendPacket(const std::uint8_t* packet, std::uint8_t count, std::uint8_t ack, std::uint32_t limitMs,
                      int attempts);
    // After the last exchange: the line must stay quiet for at least `minMs`, and until the
    // latest answer time for `limitMs` (D) and a gap after the last attempt went out.
    // Answered when it did; Unexplained when a byte came.
    Result ConfirmQuiet(std::uint32_t minMs, std::uint32_t limitMs);

    // Whether a checkpoint is due: kCheckpointEveryPackets packets acknowledged since the run
    // began or since the last.
    bool CheckpointDue() const;
    // Between packets: the line must stay quiet as long as the device's own pace would take to
    // answer a packet whose acknowledgement was credited to a byte of another's. Answered
    // when it did; Unexplained when a byte came; Stopped on a stop.
    Result Checkpoint(std::uint32_t limitMs);

    // Whether a byte has been written to the device in this run.
    bool AnythingWritten() const { return written_; }
    // How long the quiet check lasts after the last packet's bytes reached the device, with
    // what the run has seen so far.
    std::uint32_t QuietAfterLastPacketMs(std::uint32_t limitMs) const;

private:
    struct Ledger;
    enum class Attempt;
    template <typename AttemptFn>
    Result Exchange(std::uint32_t limitMs, int attempts, bool purgeFirst, AttemptFn attempt);
    Attempt CheckEcho(Ledger& ledger, const std::uint8_t* sent, std::size_t count, std::uint32_t echoLimitMs,
                      bool echoMustCome);
    Attempt ReadReply(Ledger& ledger, std::uint8_t wanted, std::uint32_t limitMs);
    Attempt ReadAnswerToChanged(Ledger& ledger, std::uint8_t wanted, std::uint32_t limitMs);
    Attempt AwaitFirstPacketAnswer(Ledger& ledger, std::uint8_t wanted, std::uint32_t limitMs);
    Result TakeWaiting(Ledger* ledger);
    Result Drain(Ledger& ledger, std::uint32_t quietMs, std::uint32_t maxMs);
    Result Settle(Ledger& ledger, std::uint32_t limitMs);
    Result ListenQuietUntil(std::uint64_t until);
    // How long after a packet reached the device its own answer comes at the slowest pace seen,
    // when the exchange runs one answer ahead (2 x the longest answer, the longest echo, a gap).
    std::uint32_t SlipRevealedAfterMs(std::uint32_t gapMs) const;
    // One byte within `timeoutMs`, looking at the stop request every kStopSliceMs.
    enum class Wait { Byte, Timeout, HangUp, Stopped };
    Wait ReadByte(std::uint8_t& byte, std::uint32_t timeoutMs, bool stoppable = true);
    bool StopRequested() const { return stopRequested_ && stopRequested_(); }

    ExchangeLine& line_;
    StopCheck stopRequested_;
    std::uint64_t* retries_;
    bool written_ = false;
    // Until the run's first exchange is answered, bytes from before the run (a heartbeat's
    // late reply) may still arrive: they fail an attempt, not the run.
    bool firstExchange_ = true;
    std::uint64_t lastReachedMs_ = 0;    // when the last attempt's bytes had reached the device
    std::uint64_t writtenAtMs_ = 0;      // when the last packet was handed to the line
    bool packetAnswered_ = false;        // a packet exchange has been answered in this run
    bool anyOpen_ = false;               // an attempt was left without its answer in time
    std::uint64_t answerLongestMs_ = 0;  // the longest an answer took after its attempt reached the device
    std::uint64_t echoLongestMs_ = 0;    // the longest a packet took to go out and come back
    std::uint64_t packetsSinceCheckpoint_ = 0;
    std::uint64_t lastHeardMs_ = 0;  // when the last byte came from the line
};

}  // namespace UpdateExchange
