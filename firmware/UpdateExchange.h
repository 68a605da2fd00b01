#pragma once
// How both update procedures talk to the device once the run owns the port, so that an
// update that ends Finished means the device acknowledged every packet, in order.
//
// - A handshake byte goes out with SendCommand (purge, write, one-byte echo). Its echo must
//   be the byte sent; then one reply byte is read within the step's limit.
// - A packet goes out with Write (no purge before it: the good path costs nothing extra).
//   Its echo is read into a buffer of its own within the packet limit and compared with
//   the packet; only after a matching echo is the one-byte acknowledgement read. A stray
//   byte that was waiting on the line before the packet therefore shows up as an echo
//   that differs, and the attempt fails instead of crediting that byte.
// - Whatever fails an attempt (no reply in time, a wrong byte, an echo that differs), the
//   next attempt starts on a drained line: every byte that arrives is discarded until the
//   line has been quiet for the step's own reply limit (100 ms, 1000 ms or 2000 ms), for at
//   most three limits in all, and then the port is purged. A reply up to one whole limit
//   late is swallowed there, never read as the retry's reply or a later packet's
//   acknowledgement; one later still lands before a packet's echo and fails that packet.
// - A write that fails, an echo that does not arrive in time, and a hang-up at any point
//   end the transfer at once.
#include <cstdint>

#include "link/LinkPort.h"

namespace UpdateExchange {

// The drain before a retry: quiet for one reply limit, at most this many limits in all.
inline constexpr std::uint32_t kDrainLimits = 3;

// Sends `command` and waits for `reply`, up to `attempts` times. False when every attempt
// failed (or the line hung up).
bool Handshake(LinkPort& port, std::uint8_t command, std::uint8_t reply, std::uint32_t limitMs, int attempts);

enum class PacketResult {
    Acknowledged,   // echo matched and the acknowledgement came
    NoAck,          // every attempt failed on its echo or its acknowledgement
    TransferError,  // a write failed, the echo did not come, or the line hung up
};

// Sends one packet (at most 255 bytes) and waits for `ack`, up to `attempts` times.
PacketResult SendPacket(LinkPort& port, const std::uint8_t* packet, std::uint8_t count, std::uint8_t ack,
                        std::uint32_t limitMs, int attempts);

}  // namespace UpdateExchange
