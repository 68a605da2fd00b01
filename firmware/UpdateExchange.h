#pragma once
// How both update procedures talk to the device once the run owns the port, so that an
// update that ends Finished means the device acknowledged every packet, in order, and so
// that a boot loader which leaves update mode after a short quiet spell is never kept
// waiting by us.
//
// - A handshake byte goes out with SendCommand (purge, write, one-byte echo). Its echo must
//   be the byte sent; then one reply byte is read within the step's limit.
// - A packet goes out with Write (no purge before it: the good path costs nothing extra).
//   Its echo is read into a buffer of its own within the packet limit and compared with
//   the packet; only after a matching echo is the one-byte acknowledgement read. A stray
//   byte that was waiting on the line before the packet therefore shows up as an echo
//   that differs, and the attempt fails instead of crediting that byte.
//
// What follows a failed attempt depends on what the device said:
// - A refusal (a reply byte that is not the one wanted, after a matching echo) is an
//   answer: nothing of that attempt is still on its way, so the next attempt goes out at
//   once, after a purge, as the device expects.
// - A missing answer (no reply within the limit) or an echo that differs leaves the
//   attempt's answer open: it may still come. The next attempt follows a short drain
//   (bytes are discarded until the line has been quiet for kQuietGapMs, a quarter of the
//   limit at most, and never for longer than one limit in all), then a purge. The line
//   has then been quiet for at most one limit plus the gap since the device last heard
//   from us.
// - A reply later than that drain lands either inside the retry's echo (the echo differs:
//   that attempt fails too), or after it, where it is read as the retry's answer. Only
//   copies of this same packet (or this same handshake byte) went out since the last one
//   that was credited, so such a byte can only credit the packet it answers. The
//   retry's own answer is then still owed (a device that answers one attempt late answers
//   the next as late). So that it can never be read as a later packet's acknowledgement,
//   an attempt that succeeds after an open answer is followed by a settle: the line is
//   drained until it has been quiet for as long as the widest spacing of the attempts plus
//   the quiet gap (so an owed answer that keeps the attempts' own spacing lands inside it;
//   at most that long once per attempt), then purged, before the exchange returns. A
//   device that tolerated the missing answer's full limit of quiet tolerates that settle;
//   the good path and a refusal never pay for it.
// - A stop request is looked at before every attempt and every drain; it ends the
//   exchange at once with Stopped, within one reply limit of being made.
// - A write that fails, an echo that does not arrive in time, and a hang-up at any point
//   end the transfer at once.
#include <cstdint>
#include <functional>

#include "link/LinkPort.h"

namespace UpdateExchange {

// The quiet gap that ends the drain before a retry after an open answer (at most a
// quarter of the step's limit).
inline constexpr std::uint32_t kQuietGapMs = 50;

// The quiet gap, in ms, for a step whose reply limit is `limitMs`.
std::uint32_t QuietGapMs(std::uint32_t limitMs);

// True when the user asked to stop the run.
using StopCheck = std::function<bool()>;

enum class Result {
    Answered,       // the echo matched and the wanted reply came
    NoAnswer,       // every attempt failed on its echo or its reply
    TransferError,  // a write failed, a packet's echo did not come, or the line hung up
    Stopped,        // a stop request, looked at before an attempt or a drain
};

// Sends `command` and waits for `reply`, up to `attempts` times. A handshake byte whose
// echo does not come uses up an attempt (TransferError only for a hang-up during a drain).
// `retries`, when given, is increased by the attempts made after the first.
Result Handshake(LinkPort& port, std::uint8_t command, std::uint8_t reply, std::uint32_t limitMs, int attempts,
                 const StopCheck& stopRequested, std::uint64_t* retries = nullptr);

// Sends one packet (at most 255 bytes) and waits for `ack`, up to `attempts` times.
Result SendPacket(LinkPort& port, const std::uint8_t* packet, std::uint8_t count, std::uint8_t ack,
                  std::uint32_t limitMs, int attempts, const StopCheck& stopRequested,
                  std::uint64_t* retries = nullptr);

}  // namespace UpdateExchange
