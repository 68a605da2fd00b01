#pragma once
// How long an update takes at 19200 baud, 10 bits a byte (start bit, 8 data bits, stop bit),
// when every exchange succeeds at its first attempt and the device answers at once. Counted:
// each handshake step's command byte and its reply, each packet's bytes and its 1-byte
// acknowledgement, the checkpoints' quiet spells and the check before Finished. Not
// counted: the echo of the bytes sent (it comes back while they go out), repeated attempts,
// and the time the device takes before it answers.
#include <cstdint>

#include "firmware/UpdateDevices.h"

inline constexpr std::uint64_t kLineBaud = 19200;
inline constexpr std::uint64_t kLineBitsPerByte = 10;

struct TransferTime {
    std::uint64_t lineBytes = 0;     // the bytes counted on the line, both ways
    std::uint64_t milliseconds = 0;  // their time on the line (rounded up) and the pause
};

TransferTime EstimateTransferTime(const UpdateDeviceDescription& device, const PacketPlan& plan);
