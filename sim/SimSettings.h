#pragma once
// What the simulated device is and how it misbehaves: the device kind, its identity bytes,
// the link's echo and pacing, and a fault for every exchange it answers.
//
// Faults: each exchange kind (SimExchange) has a SimFault. Its occurrences are
// counted from the moment the fault was last set (SetSettings/UpdateSettings
// with a different fault for that kind); the fault spares the first `after`
// occurrences and hits the following `times` ones (kEvery: all of them). For
// packets and records every arrival counts, retries included: "refuse the
// first 3 attempts of packet 2" is {WrongReply, .after = 2, .times = 3} when
// packets 0 and 1 are accepted at their first attempt. The byte on which an
// Unplug fault strikes is neither echoed nor recorded. Faults change only what
// goes back on the line, never the device's state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class SimDevice : std::uint8_t {
    None,        // the link alone: echo only
    Esc,         // an ESC with working firmware
    EscFixOnly,  // an ESC that answers only the fix-mode heartbeat (not 0xD5); identity and update work
    ProgramCard  // the hand-held program card
};

// The exchanges whose replies can be faulted and which are counted.
enum class SimExchange : std::uint8_t {
    EscHeartbeat,   // 0xD5 -> 0x26
    EscStep1,       // 0xD6 -> 0xD7 (fix-mode heartbeat and update step 1)
    EscStep2,       // 0x39 -> 0x61
    EscStep3,       // 0x31 -> 0x01
    EscPacket,      // line packet -> 0x01
    CardHeartbeat,  // 0xD4 -> 0xD6 0x41
    CardStep1,      // 0xD6 -> 0xD7
    CardStep2,      // 0xD7 -> 0xD8
    CardRecord,     // record -> 0x11
    Identity,       // 0xD7 -> 7 identity bytes (both devices)
};
inline constexpr std::size_t kSimExchangeCount = 10;

// Quiet time that ends a packet shorter than its framing announced (default).
inline constexpr std::uint32_t kSimPacketIdleGapMs = 30;

enum class SimFaultKind : std::uint8_t {
    None,         // the right reply at once
    Silent,       // no reply at all (the echo still comes)
    WrongReply,   // `reply` instead of the right bytes
    LateReply,    // the right reply, `delayMs` after the request
    ShortReply,   // the right reply without its last byte (a 1-byte reply: nothing)
    Unplug,       // the adapter is pulled out as the request's first byte arrives (no echo)
    WrongEcho,    // the link echoes the request's first byte wrong (bits inverted); the
                  // device received it right and replies as usual
    DoubleReply,  // the right reply, sent twice
    // On the way to the device (a one-wire link: the echo is what was on the wire):
    MissedByte,  // the device misses byte `byteIndex` of the request; the echo is right. On a
                 // handshake command (index 0) the device does not take the step: no reply,
                 // its state unchanged
    ChangedByte  // byte `byteIndex` reaches the device with its bits inverted, and the echo
                 // shows it so; the device acts on what it received
};

// What the device's boot loader does with a packet (an ESC line, a card record).
enum class SimLoader : std::uint8_t {
    // Frames a packet by the length it announces, or ends a short one after the idle gap,
    // and acknowledges either (the simulator's own first device; no line check).
    Lenient,
    // Frames by the announced length and checks the packet: an ESC line's Intel HEX checksum
    // and length, a card record's length. A short packet ended by the idle gap, or a bad
    // one, is refused (the acknowledgement byte plus one).
    Checking,
    // Frames by the announced length only, waiting for the rest of a short packet however
    // long it takes, and acknowledges whatever it framed.
    Storing,
};

struct SimFault {
    static constexpr std::uint32_t kEvery = 0xFFFFFFFFu;

    SimFaultKind kind = SimFaultKind::None;
    // WrongReply: the bytes sent instead. Empty: the right reply with its last
    // byte plus one (0x27 for 0x26, 0xD6 0x42 for 0xD6 0x41, ...).
    std::vector<std::uint8_t> reply = {};
    std::uint32_t delayMs = 0;     // LateReply, WrongReply: delay after the request
    std::uint32_t after = 0;       // occurrences spared before the fault starts
    std::uint32_t times = kEvery;  // occurrences hit, then the device behaves again
    std::uint32_t byteIndex = 0;   // MissedByte, ChangedByte: which byte of the request (0: the first)

    bool operator==(const SimFault&) const = default;
};

struct SimSettings {
    SimDevice device = SimDevice::Esc;
    // The identity reply, bytes 0 to 6. Default: model 11, family 0x40, edition
    // 0x81, version byte 4 ("Vextor_V1.4"); card bytes 4 and 5: 0, 3 ("1.30").
    std::array<std::uint8_t, 7> identity = {0x0B, 0x40, 0x81, 0x04, 0x00, 0x03, 0x00};
    std::optional<std::array<std::uint8_t, 7>> identityAfterUpdate = std::nullopt;
    bool echo = true;                                     // the link echoes every byte
    bool pace = false;                                    // 0.52 ms a byte on the way back, as on a 19200-baud line
    std::uint32_t packetIdleGapMs = kSimPacketIdleGapMs;  // ends a packet that stays short
    // A boot loader's watchdog: after this long without a byte, a device in a handshake
    // step or in update mode is back in Ready (0: never). Real boot loaders leave update
    // mode after about a second of quiet.
    std::uint32_t quietResetMs = 0;
    SimLoader loader = SimLoader::Lenient;
    // A board whose reset is wired to the bridge's DTR line: every change of DTR (the
    // computer's open raises it, its close drops it) resets the device, back in Ready with
    // a packet in progress lost, whatever mode it was in. The lines come from outside the
    // byte stream (DeviceSimulator::SetDtr); a pseudo-terminal has none of its own.
    bool resetOnDtr = false;
    // The device's time to take a packet (an ESC line, a card record): its answer goes out
    // this long after the packet's last byte reached it (on top of a fault's delay).
    std::uint32_t answerDelayMs = 0;
    std::array<SimFault, kSimExchangeCount> faults = {};
    // Further faults of an exchange, tried in order when the one above does not hit an
    // occurrence (each spares and hits by the same count of occurrences): "late on packet
    // 3, then silent on packet 4".
    std::array<std::vector<SimFault>, kSimExchangeCount> laterFaults = {};

    SimFault& Fault(SimExchange e) { return faults[static_cast<std::size_t>(e)]; }
    const SimFault& Fault(SimExchange e) const { return faults[static_cast<std::size_t>(e)]; }
    // Sets the exchange's fault, or adds a later one when it has one already.
    void AddFault(SimExchange e, const SimFault& fault)
    {
        if (Fault(e).kind == SimFaultKind::None) {
            Fault(e) = fault;
        } else {
            laterFaults[static_cast<std::size_t>(e)].push_back(fault);
        }
    }
};
