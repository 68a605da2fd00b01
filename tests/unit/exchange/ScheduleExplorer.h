#pragma once
// Every schedule of up to N faults of the device model (firmware/UpdateExchange.h), run
// against the whole update on the virtual clock, and judged:
//  - Finished => the device stored every packet, in order;
//  - nothing but the file's packets, in order, reached the device, and no byte outside an
//    exchange (unless a watchdog or an unplug took the device out of update mode);
//  - the run ended within the longest time the rules allow;
//  - faults that the attempts can absorb (a missing, refused or late answer, a packet's echo
//    with a byte changed) end Finished: one, or two on different exchanges or on one
//    with four attempts or more.
// Schedules whose faults add a byte and drop an attempt (the model's stated limit) are
// counted apart: their stream can be a good run's.
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "unit/exchange/ExchangeRuns.h"

namespace exchange_runs {

// One fault of the model.
struct Fault {
    enum class Kind {
        Device,  // the device's answer to one arrival of an exchange (a SimFault)
        Lost,    // a byte to the computer never arrives
        Again,   // a byte to the computer arrives a second time, `delayMs` later
        Stray,   // a byte nobody sent arrives at `atMs`
    };
    Kind kind = Kind::Device;
    SimExchange exchange = SimExchange::EscPacket;
    SimFault device;
    std::size_t index = 0;
    std::uint32_t delayMs = 0;
    std::uint64_t atMs = 0;
    std::uint8_t byte = 0;

    // Adds a byte to the line that no exchange sent.
    bool AddsAByte() const
    {
        return kind == Kind::Again || kind == Kind::Stray ||
               (kind == Kind::Device && device.kind == SimFaultKind::DoubleReply);
    }
    // The device drops an arrival without a word.
    bool DropsAnAttempt() const { return kind == Kind::Device && device.kind == SimFaultKind::Silent; }
    // Costs one attempt of an exchange and nothing else: the run can absorb it where the
    // exchange has attempts to spare.
    bool Absorbable() const
    {
        if (kind != Kind::Device) return false;
        switch (device.kind) {
        case SimFaultKind::Silent:
        case SimFaultKind::WrongReply:
        case SimFaultKind::LateReply: break;
        // A packet's echo with one byte changed: the packet is sent again. (A handshake
        // byte's echo is one byte: a changed one cannot be told from one slipped in.)
        case SimFaultKind::WrongEcho:
            if (exchange == SimExchange::EscPacket || exchange == SimExchange::CardRecord) break;
            return false;
        default: return false;
        }
        // The ESC's second and third steps have a single attempt: nothing to absorb with.
        return exchange != SimExchange::EscStep2 && exchange != SimExchange::EscStep3;
    }
    std::string Name() const
    {
        std::ostringstream out;
        switch (kind) {
        case Kind::Device: {
            static const char* kinds[] = {"none", "silent", "wrong", "late", "short", "unplug", "wrong-echo", "double"};
            out << kinds[static_cast<int>(device.kind)] << "@" << static_cast<int>(exchange) << "#" << device.after;
            if (device.delayMs != 0) out << "+" << device.delayMs << "ms";
            if (!device.reply.empty()) out << "=" << std::hex << static_cast<int>(device.reply[0]) << std::dec;
            break;
        }
        case Kind::Lost: out << "lost-byte#" << index; break;
        case Kind::Again: out << "again-byte#" << index << "+" << delayMs << "ms"; break;
        case Kind::Stray: out << "stray-" << std::hex << static_cast<int>(byte) << std::dec << "@" << atMs << "ms"; break;
        }
        return out.str();
    }
};

using Schedule = std::vector<Fault>;

// The faults of the model for a short file of one device.
inline std::vector<Fault> FaultsOf(bool card, std::size_t packets, std::size_t bytesOut, std::uint64_t runMs)
{
    const UpdateDeviceDescription& d = Description(card);
    std::vector<Fault> faults;
    struct Slot {
        SimExchange exchange;
        std::uint32_t limitMs;
        std::uint32_t arrivals;
        std::uint8_t wanted;     // the reply that takes the step or stores the packet
        std::uint8_t nextReply;  // a refusal byte that is the next exchange's reply
    };
    std::vector<Slot> slots;
    const SimExchange steps[] = {card ? SimExchange::CardStep1 : SimExchange::EscStep1,
                                 card ? SimExchange::CardStep2 : SimExchange::EscStep2, SimExchange::EscStep3};
    for (std::size_t i = 0; i < d.handshake.size(); ++i) {
        const std::uint8_t next = i + 1 < d.handshake.size() ? d.handshake[i + 1].reply : d.ack;
        slots.push_back({steps[i], d.handshake[i].limitMs, static_cast<std::uint32_t>(d.handshake[i].attempts),
                         d.handshake[i].reply, next});
    }
    slots.push_back({card ? SimExchange::CardRecord : SimExchange::EscPacket, d.packetLimitMs,
                     static_cast<std::uint32_t>(packets + 4), d.ack, d.ack});
    for (const Slot& s : slots) {
        const std::uint32_t t = s.limitMs;
        for (std::uint32_t n = 0; n < s.arrivals; ++n) {
            auto add = [&](SimFault f) {
                f.after = n;
                f.times = 1;
                Fault fault;
                fault.exchange = s.exchange;
                fault.device = std::move(f);
                faults.push_back(std::move(fault));
            };
            add({.kind = SimFaultKind::Silent});
            add({.kind = SimFaultKind::WrongReply});
            add({.kind = SimFaultKind::WrongReply, .delayMs = t + t / 20});
            add({.kind = SimFaultKind::WrongReply, .delayMs = 2 * t});
            // A refusal is a byte other than the wanted reply; one that is the next exchange's
            // reply is the dangerous kind.
            if (s.nextReply != s.wanted) {
                add({.kind = SimFaultKind::WrongReply, .reply = {s.nextReply}, .delayMs = t + t / 20});
            }
            for (const std::uint32_t percent : {50u, 95u, 105u, 115u, 130u, 200u}) {
                add({.kind = SimFaultKind::LateReply, .delayMs = t * percent / 100});
            }
            add({.kind = SimFaultKind::DoubleReply});
            add({.kind = SimFaultKind::WrongEcho});
            add({.kind = SimFaultKind::Unplug});
        }
    }
    for (std::size_t i = 0; i < bytesOut; ++i) {
        faults.push_back({.kind = Fault::Kind::Lost, .device = {}, .index = i});
        for (const std::uint32_t delay : {0u, 20u, d.packetLimitMs / 2}) {
            faults.push_back({.kind = Fault::Kind::Again, .device = {}, .index = i, .delayMs = delay});
        }
    }
    for (std::uint64_t at = 0; at <= runMs; at += 50) {
        faults.push_back({.kind = Fault::Kind::Stray, .device = {}, .atMs = at, .byte = d.ack});
        faults.push_back({.kind = Fault::Kind::Stray, .device = {}, .atMs = at + 7, .byte = 0x5A});
    }
    return faults;
}

struct Findings {
    std::uint64_t schedules = 0;
    std::uint64_t finished = 0;
    std::uint64_t inTheStatedLimit = 0;  // false Finished with a byte added and an attempt dropped
    // With three faults or more: false Finished with a byte added and one lost, which also
    // keeps the count of a good run.
    std::uint64_t addedAndLost = 0;
    std::vector<std::string> violations;
};

// The watchdog that every rule's quiet spell survives: the longest settle (D and a gap
// after the last attempt) and a little more.
inline std::uint32_t PatientWatchdogMs(bool card)
{
    const std::uint32_t t = Description(card).packetLimitMs;
    return UpdateExchange::LatestAnswerMs(t) + 2 * UpdateExchange::QuietGapMs(t) + 100;
}

// `watchdogMs`: the device leaves update mode after that long without a byte (0: never).
// A watchdog shorter than PatientWatchdogMs may fail a run the attempts would absorb.
inline void Explore(bool card, const std::string& file, const Schedule& schedule, Findings& findings,
                    std::uint32_t watchdogMs = 0)
{
    SimSettings settings = DeviceSettings(card);
    settings.quietResetMs = watchdogMs;
    LineFaults line;
    bool addsAByte = false, dropsAnAttempt = false, losesAByte = false, absorbable = true;
    std::map<SimExchange, int> perExchange;
    for (const Fault& f : schedule) {
        addsAByte |= f.AddsAByte();
        dropsAnAttempt |= f.DropsAnAttempt();
        losesAByte |= f.kind == Fault::Kind::Lost;
        absorbable &= f.Absorbable();
        if (f.kind == Fault::Kind::Device) ++perExchange[f.exchange];
        switch (f.kind) {
        case Fault::Kind::Device: settings.AddFault(f.exchange, f.device); break;
        case Fault::Kind::Lost: line.lost.insert(f.index); break;
        case Fault::Kind::Again: line.repeated[f.index] = f.delayMs; break;
        case Fault::Kind::Stray: line.strays.push_back({f.atMs, f.byte}); break;
        }
    }
    // Faults are absorbed when each hits an exchange of its own, or two hit one that has
    // four attempts or more (packets, the ESC's first step).
    for (const auto& [exchange, faults] : perExchange) {
        const bool roomy = exchange == SimExchange::EscPacket || exchange == SimExchange::CardRecord ||
                           exchange == SimExchange::EscStep1;
        absorbable &= faults <= (roomy ? 2 : 1);
    }
    const std::vector<Bytes> packets = Packets(Description(card).plan(file));
    const RunEnd run = RunUpdateOver(card, file, settings, line);
    ++findings.schedules;
    auto name = [&] {
        std::string text = card ? "card:" : "ESC:";
        if (watchdogMs != 0) text += " watchdog " + std::to_string(watchdogMs) + " ms:";
        for (const Fault& f : schedule) {
            text += ' ';
            text += f.Name();
        }
        return text;
    };
    auto violation = [&](const std::string& what) {
        findings.violations.push_back(name() + ": " + what);
    };
    const bool finished = run.outcome == UpdateOutcome::Finished;
    findings.finished += finished ? 1 : 0;
    if (finished && Stored(run.record) != packets) {
        if (addsAByte && dropsAnAttempt) ++findings.inTheStatedLimit;
        else if (schedule.size() >= 3 && addsAByte && losesAByte) ++findings.addedAndLost;
        else violation("Finished, but the device does not hold the file");
    }
    if (!OnlyTheFileInOrder(run.record, packets)) violation("a packet out of order reached the device");
    if (run.record.quietResets == 0 && run.record.unplugs == 0 && !run.record.stray.empty()) {
        violation("a byte outside an exchange reached the device");
    }
    if (run.durationMs > LongestRunMs(card, packets.size())) violation("ran " + std::to_string(run.durationMs) + " ms");
    const bool watchdogSpared = watchdogMs == 0 || watchdogMs >= PatientWatchdogMs(card);
    if (absorbable && watchdogSpared && !finished) {
        violation("a fault the attempts absorb failed the run: " + (run.boxes.empty() ? "" : run.boxes[0]));
    }
}

}  // namespace exchange_runs
