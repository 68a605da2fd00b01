#pragma once
// A simulated VELDO USB Link with an ESC or a program card behind it, on a
// pseudo-terminal. Open Path() (or StablePath()) with LinkPort as if it were the
// adapter's serial port.
//
// The link: every byte the computer writes is echoed back at once (unless
// `echo` is off), before any reply of the device. The device then answers from
// the state machine below. A dedicated thread serves the line; settings may be
// changed at any time from any thread.
//
// Device model (bytes are the first byte of a request, as the device receives it):
//
//   ESC (SimDevice::Esc, SimDevice::EscFixOnly)
//     Ready  --D5-->  0x26                          heartbeat (EscFixOnly: no reply)
//     any    --D6-->  0xD7, state Step1             fix-mode heartbeat = update step 1
//     any    --D7-->  7 identity bytes, state Ready identity query
//     Step1, Step2 --39--> 0x61, state Step2        update step 2
//     Step2, Updating --31--> 0x01, state Updating  update step 3: update mode entered
//     Updating --3A ...--> 0x01                     one line packet, framed below
//     Anything else: no reply; outside Updating it returns the ESC to Ready.
//     A heartbeat (D5) or identity query (D7) ends update mode.
//
//   ESC line packets are framed as Intel HEX records: after 0x3A come the byte
//   count N, the address (2 bytes), the record type, N data bytes and a checksum,
//   so a record is 6 + N bytes counting the 0x3A. A packet ends when its record
//   length is reached and no further byte is already waiting (bytes that arrive
//   together with it belong to it), or, for a packet that is not a valid record
//   (a lone 0x3A, a truncated line), when the line has been idle for
//   `packetIdleGapMs` (30 ms unless set). Either way the packet is recorded and
//   acknowledged; a packet of any other length than its record's is marked
//   incomplete. The checksum is not checked.
//
//   Program card (SimDevice::ProgramCard)
//     Ready  --D4-->  0xD6 0x41                     heartbeat
//     Ready  --D7-->  7 identity bytes              identity query
//     any    --D6-->  0xD7, state Step1             update step 1
//     Step1, Updating --D7--> 0xD8, state Updating  update step 2: update mode entered
//     Updating --other byte...--> 0x11              one record: 2 length bytes
//                                                   (big-endian L) and L data bytes
//     In Updating a record starts with any byte but D4, D6 and D7 (a record's
//     high length byte is 0 for every record that fits in one transfer); D4 is a
//     heartbeat and ends update mode, D6 and D7 repeat the handshake steps.
//     Records that stay short are ended by the idle gap as for the ESC.
//
//   SimDevice::None: the link alone; it echoes, nothing answers.
//
// Handshake steps may be repeated (a retry after a lost reply finds the device
// already in the step's state). Faults change only what goes back on the line,
// never the device's state.
//
// After at least one packet has been accepted, the next heartbeat (D5, D4) or
// identity query makes `identityAfterUpdate`, if set, the identity: the "new
// firmware" then reports itself.
//
// Faults: each exchange kind (SimExchange) has a SimFault. Its occurrences are
// counted from the moment the fault was last set (SetSettings/UpdateSettings
// with a different fault for that kind); the fault spares the first `after`
// occurrences and hits the following `times` ones (kEvery: all of them). For
// packets and records every arrival counts, retries included: "refuse the
// first 3 attempts of packet 2" is {WrongReply, .after = 2, .times = 3} when
// packets 0 and 1 are accepted at their first attempt. The byte on which an
// Unplug fault strikes is neither echoed nor recorded.
//
// Pacing: off by default (bytes go out as fast as the pseudo-terminal takes
// them). With `pace` on, every byte the link sends takes 10 bits at 19200 baud
// (about 0.52 ms), scheduled by absolute time so that the error does not grow.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class SimDevice : std::uint8_t {
    None,         // the link alone: echo only
    Esc,          // an ESC with working firmware
    EscFixOnly,   // an ESC that answers only the fix-mode heartbeat (not 0xD5); identity and update work
    ProgramCard   // the hand-held program card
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
    None,        // the right reply at once
    Silent,      // no reply at all (the echo still comes)
    WrongReply,  // `reply` instead of the right bytes
    LateReply,   // the right reply, `delayMs` after the request
    ShortReply,  // the right reply without its last byte (a 1-byte reply: nothing)
    Unplug,      // the adapter is pulled out as the request's first byte arrives (no echo)
    WrongEcho,   // the link echoes the request's first byte wrong (bits inverted); the
                 // device received it right and replies as usual
    DoubleReply  // the right reply, sent twice
};

struct SimFault {
    static constexpr std::uint32_t kEvery = 0xFFFFFFFFu;

    SimFaultKind kind = SimFaultKind::None;
    // WrongReply: the bytes sent instead. Empty: the right reply with its last
    // byte plus one (0x27 for 0x26, 0xD6 0x42 for 0xD6 0x41, ...).
    std::vector<std::uint8_t> reply = {};
    std::uint32_t delayMs = 0;      // LateReply: delay after the request
    std::uint32_t after = 0;        // occurrences spared before the fault starts
    std::uint32_t times = kEvery;   // occurrences hit, then the device behaves again

    bool operator==(const SimFault&) const = default;
};

struct SimSettings {
    SimDevice device = SimDevice::Esc;
    // The identity reply, bytes 0 to 6. Default: model 11, family 0x40, edition
    // 0x81, version byte 4 ("Vextor_V1.4"); card bytes 4 and 5: 0, 3 ("1.30").
    std::array<std::uint8_t, 7> identity = {0x0B, 0x40, 0x81, 0x04, 0x00, 0x03, 0x00};
    std::optional<std::array<std::uint8_t, 7>> identityAfterUpdate = std::nullopt;
    bool echo = true;    // the link echoes every byte
    bool pace = false;   // 0.52 ms a byte on the way back, as on a 19200-baud line
    std::uint32_t packetIdleGapMs = kSimPacketIdleGapMs;  // ends a packet that stays short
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
    std::vector<SimPacket> packets;      // every packet attempt, in order
    std::array<std::uint32_t, kSimExchangeCount> requests = {};  // times each exchange was asked for
    std::array<std::uint32_t, kSimExchangeCount> answers = {};   // times it got its right reply
    std::uint32_t unplugs = 0;           // times the adapter was pulled out

    std::uint32_t Requests(SimExchange e) const { return requests[static_cast<std::size_t>(e)]; }
    std::uint32_t Answers(SimExchange e) const { return answers[static_cast<std::size_t>(e)]; }
    // The acknowledged packets, in order: what was written into the device.
    std::vector<std::vector<std::uint8_t>> AcceptedPackets() const;
    // The acknowledged packets laid end to end (a card's image, an ESC's line packets).
    std::vector<std::uint8_t> FlashedBytes() const;
};

class DeviceSimulator {
public:
    static constexpr std::uint32_t kPacketIdleGapMs = kSimPacketIdleGapMs;

    explicit DeviceSimulator(SimSettings settings = {});
    ~DeviceSimulator();  // Stop()
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // Creates the pseudo-terminal (master raw at once, our own slave descriptor
    // kept open so the line stays up between the computer's opens) and starts the
    // serving thread. False when no pseudo-terminal could be made. The stable path's
    // private folder is made under `scratchBase`, else $TMPDIR, else $VELDO_SCRATCH_DIR,
    // else $XDG_RUNTIME_DIR; with none of them there is no stable path.
    bool Start(const std::string& scratchBase = {});
    // Stops the thread and closes everything. Safe to call twice.
    void Stop();

    // The slave side's path, such as /dev/pts/5 (empty before Start). A new one after Replug.
    std::string Path() const;
    // A symbolic link in a private temporary folder that points at the current
    // slave: the same name after Replug (it is absent while unplugged). Empty before Start,
    // and when Start had no folder to make it in.
    std::string StablePath() const;

    // Pulls the adapter out: closes the master, so the computer's side sees a
    // hang-up. Returns when it is done.
    void Unplug();
    // Plugs a fresh adapter in: a new pseudo-terminal (Path() changes, StablePath()
    // follows), device state back to Ready. False when it could not be made.
    bool Replug();
    bool IsPlugged() const;

    SimSettings Settings() const;
    void SetSettings(const SimSettings& settings);
    void UpdateSettings(const std::function<void(SimSettings&)>& change);

    SimRecord Record() const;
    void ClearRecord();
    // Waits until `condition` holds on the live record (checked under the lock,
    // after every change), at most `timeoutMs`. True when it held.
    bool WaitUntil(const std::function<bool(const SimRecord&)>& condition, std::uint32_t timeoutMs) const;
    // Shorthand: waits until the exchange has been asked for `count` times in all.
    bool WaitForRequests(SimExchange e, std::uint32_t count, std::uint32_t timeoutMs) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
