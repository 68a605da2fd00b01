#pragma once
// The bytes the USB Link's devices speak and the time limits of each exchange, in one place:
// the heartbeats and the identity query (link/), the update handshakes and packets
// (firmware/). The simulator keeps its own copy on purpose (sim/DeviceStateMachine.cpp), so
// that it stays an independent check of this one.
//
// Every byte written to the link comes back as its echo, within kEchoLimitMs for a single
// command byte; a reply limit counts from the moment the echo has come.
#include <cstdint>

namespace Protocol {

inline constexpr std::uint32_t kEchoLimitMs = 500;

// The USB ids of the link's bridge, as they stand in a port's device path.
inline constexpr const char* kLinkIds[] = {"vid_10c4&pid_ea60", "vid_10c8&pid_ea61"};

// Heartbeats, one a polling tick, by the device chosen in the Device menu.
inline constexpr std::uint8_t kEscHeartbeat = 0xD5;
inline constexpr std::uint8_t kEscHeartbeatReply = 0x26;
inline constexpr std::uint8_t kFixHeartbeat = 0xD6;  // an ESC in fix mode; also the update's first step
inline constexpr std::uint8_t kFixHeartbeatReply = 0xD7;
inline constexpr std::uint32_t kEscHeartbeatLimitMs = 50;
inline constexpr std::uint8_t kCardHeartbeat = 0xD4;
inline constexpr std::uint8_t kCardHeartbeatReply[] = {0xD6, 0x41};
inline constexpr std::uint32_t kCardHeartbeatLimitMs = 150;

// The identity query and its 7-byte reply.
inline constexpr std::uint8_t kIdentityQuery = 0xD7;
inline constexpr std::uint32_t kIdentityReplyBytes = 7;
inline constexpr std::uint32_t kIdentityLimitMs = 200;

// One step of taking a device into update mode: the command, the reply that takes it, the
// reply limit and the attempts.
struct Step {
    std::uint8_t command;
    std::uint8_t reply;
    std::uint32_t limitMs;
    int attempts;
};

// ESC update: three steps, then one packet per line (0x3A and the line's bytes).
inline constexpr Step kEscSteps[] = {
    {0xD6, 0xD7, 100, 5},
    {0x39, 0x61, 100, 1},
    {0x31, 0x01, 1000, 1},
};
inline constexpr std::uint8_t kEscPacketStart = 0x3A;
inline constexpr std::uint8_t kEscPacketAck = 0x01;

// Program card update: two steps, then one packet per record of the image.
inline constexpr Step kCardSteps[] = {
    {0xD6, 0xD7, 1000, 3},
    {0xD7, 0xD8, 1000, 3},
};
inline constexpr std::uint8_t kCardRecordAck = 0x11;

// Both devices' packets: the echo and the acknowledgement each within this limit, up to
// this many attempts; the pause before Finished; the polling period after an update.
inline constexpr std::uint32_t kPacketLimitMs = 2000;
inline constexpr int kPacketAttempts = 4;
inline constexpr std::uint32_t kFinishedPauseMs = 1000;
inline constexpr unsigned kPollPeriodAfterUpdateMs = 500;

}  // namespace Protocol
