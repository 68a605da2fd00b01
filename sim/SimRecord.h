#pragma once
// What the simulated device has seen: the bytes it received and sent back, the update
// packets it took in and which of them it acknowledged, and how often each exchange was
// asked for.
#include <array>
#include <cstdint>
#include <vector>

#include "sim/SimSettings.h"

// One update packet as the device received it (ESC line packet or card record),
// each attempt on its own.
struct SimPacket {
    std::vector<std::uint8_t> bytes;
    bool complete = true;       // exactly the length its framing announced (false: ended by the idle gap, or longer)
    bool acknowledged = false;  // the right acknowledgement went out (on time or late)
};

// What the simulator has seen. Snapshot with Record(); live in WaitUntil.
struct SimRecord {
    std::vector<std::uint8_t> received;  // every byte the link received, in order
    std::vector<std::uint8_t> sent;      // every byte the link put on the line back (echoes and replies), in order
    // The bytes the device took as part of no exchange: neither a request it knows in its
    // state nor a byte of a packet. Nothing the program sends on purpose lands here once
    // the device is found; stray output on the line does.
    std::vector<std::uint8_t> stray;
    std::uint32_t quietResets = 0;                               // times the watchdog took the device back to Ready
    std::vector<SimPacket> packets;                              // every packet attempt, in order
    std::array<std::uint32_t, kSimExchangeCount> requests = {};  // times each exchange was asked for
    std::array<std::uint32_t, kSimExchangeCount> answers = {};   // times it got its right reply
    std::uint32_t unplugs = 0;                                   // times the adapter was pulled out
    // With `resetOnDtr`: the resets a change of DTR caused, and those of them that took the
    // device out of a handshake step or update mode or cut a packet short (what spoils an update).
    std::uint32_t dtrResets = 0;
    std::uint32_t dtrResetsMidUpdate = 0;

    std::uint32_t Requests(SimExchange e) const { return requests[static_cast<std::size_t>(e)]; }
    std::uint32_t Answers(SimExchange e) const { return answers[static_cast<std::size_t>(e)]; }
    // The acknowledged packets, in order: what was written into the device.
    std::vector<std::vector<std::uint8_t>> AcceptedPackets() const;
    // The acknowledged packets laid end to end (a card's image, an ESC's line packets).
    std::vector<std::uint8_t> FlashedBytes() const;
};
