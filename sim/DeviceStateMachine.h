#pragma once
// The simulated USB Link and the device behind it, as bytes in and bytes out, on a clock
// of its own: the caller says what time it is with every call, and every byte the machine
// gives back carries the time it is due on the line. No terminal, no thread, no sleeping;
// DeviceSimulator carries it over a pseudo-terminal.
//
// The link: every byte received is echoed at once (unless `echo` is off), before any
// reply of the device. The device then answers as follows.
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
//   length is reached at the end of a Feed (bytes fed together with it belong to
//   it), or, for a packet that is not a valid record (a lone 0x3A, a truncated
//   line), once nothing has been fed for `packetIdleGapMs` (30 ms unless set).
//   Either way the packet is recorded and acknowledged; a packet of any other
//   length than its record's is marked incomplete. The checksum is not checked.
//   That is the lenient loader (SimLoader::Lenient, the default); a checking loader
//   refuses a short or bad line, a storing one frames by length only (SimSettings.h).
//   A packet's answer goes out `answerDelayMs` after its last byte arrived.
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
// With `quietResetMs` set, a device in a handshake step or in update mode that receives
// nothing for that long is back in Ready, as a boot loader's watchdog takes it there.
// Bytes that start no exchange in the device's state and belong to no packet are
// recorded as stray (SimRecord::stray): what a careful program never sends.
//
// Handshake steps may be repeated (a retry after a lost reply finds the device
// already in the step's state). Faults (sim/SimSettings.h) change only what goes
// back on the line, never the device's state.
//
// After at least one packet has been accepted, the next heartbeat (D5, D4) or
// identity query makes `identityAfterUpdate`, if set, the identity: the "new
// firmware" then reports itself.
//
// With `resetOnDtr` set, a change of the DTR line (SetDtr) resets the device as a
// board wired to that line is reset: back in Ready, a packet in progress lost.
//
// Not thread-safe: one owner calls it (DeviceSimulator under its lock).
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/SimRecord.h"
#include "sim/SimSettings.h"

// The machine's clock: time since an origin the caller chooses; it only has to grow.
using SimTime = std::chrono::nanoseconds;

// Who put a byte on the line.
enum class SimOrigin : std::uint8_t {
    Link,   // the adapter's echo of a received byte
    Device  // a reply of the device
};

// What a change of the modem lines did to the device.
enum class SimDtrOutcome : std::uint8_t {
    Ignored,         // the device does not reset on DTR (`resetOnDtr` off)
    Unchanged,       // DTR kept its level: no edge, no reset
    ResetIdle,       // reset while in Ready with no packet in progress: nothing lost
    ResetMidUpdate,  // reset out of a handshake step or update mode, or in a packet
};

// One byte for the line and the time it is due there.
struct SimOutput {
    SimTime due{};
    std::uint8_t byte = 0;
    SimOrigin origin = SimOrigin::Device;

    bool operator==(const SimOutput&) const = default;
};

// What a Feed gives back.
struct SimFeedResult {
    std::vector<SimOutput> out;  // in the order they were made; due times may step back (a late reply)
    bool pulledOut = false;      // an Unplug fault struck: the rest of the bytes never arrived and
                                 // nothing goes out; the carrier closes its line
};

class DeviceStateMachine {
public:
    explicit DeviceStateMachine(SimSettings settings = {});

    // Takes bytes that arrived together at `now`. A packet that has its announced length
    // when the bytes run out ends here.
    SimFeedResult Feed(const std::uint8_t* data, std::size_t size, SimTime now);
    SimFeedResult Feed(const std::vector<std::uint8_t>& bytes, SimTime now)
    {
        return Feed(bytes.data(), bytes.size(), now);
    }
    // Lets time pass to `now`: ends a packet that has been idle for the gap (its acknowledgement).
    std::vector<SimOutput> Advance(SimTime now);
    // When Advance has something to do, if ever: the end of the current packet's idle gap.
    std::optional<SimTime> NextDeadline() const;

    // The adapter was pulled out: counts it, and a packet in progress is lost.
    void PullOut();
    // A fresh adapter: the device is back to Ready, with no packet in progress, and the
    // DTR line low (no program has its port open).
    void Reset();
    // The computer set the bridge's DTR line to `dtr` (as the USB bridge reports it).
    SimDtrOutcome SetDtr(bool dtr);

    const SimSettings& Settings() const { return settings_; }
    // A fault that changes restarts its count of occurrences; another device starts at Ready.
    void SetSettings(const SimSettings& settings);

    const SimRecord& Record() const { return record_; }
    void ClearRecord() { record_ = SimRecord{}; }
    // The carrier put these bytes on the line to the computer (echoes and replies, in order).
    void RecordSent(const std::uint8_t* data, std::size_t size)
    {
        record_.sent.insert(record_.sent.end(), data, data + size);
    }

private:
    enum class DeviceState : std::uint8_t { Ready, Step1, Step2, Updating };

    std::optional<SimExchange> ExchangeOf(std::uint8_t b) const;
    const SimFault* Hit(SimExchange e);
    bool ProcessByte(std::uint8_t b, SimTime now, std::vector<SimOutput>& out);
    bool Reply(SimExchange e, const SimFault* fault, SimTime now, std::vector<std::uint8_t> right,
               std::vector<SimOutput>& out, bool refuse = false);
    bool LineChecksOut(const std::vector<std::uint8_t>& bytes) const;
    void TakeNewIdentityIfUpdated();
    void UpdateAnnouncedLength();
    void FinishPacket(SimTime now, std::vector<SimOutput>& out);

    SimSettings settings_;
    SimRecord record_;
    std::array<std::uint32_t, kSimExchangeCount> faultSeen_ = {};  // occurrences since each fault was set

    DeviceState state_ = DeviceState::Ready;
    bool updateWritten_ = false;  // a packet was accepted since the identity last changed
    bool inPacket_ = false;
    std::vector<std::uint8_t> packet_;
    std::size_t packetLength_ = 0;    // announced length, 0 while unknown
    std::size_t packetArrivals_ = 0;  // bytes of the packet that arrived, missed ones included
    SimExchange packetExchange_ = SimExchange::EscPacket;
    std::optional<SimFault> packetFault_;  // the fault that hit the packet's first byte
    SimTime lastByteAt_{};
    bool dtr_ = false;
};
