#pragma once
// Every schedule of up to N faults of the device model (firmware/UpdateExchange.h), run
// against the whole update on the virtual clock, for a device of a given kind (its loader
// and its own processing time), and judged:
//  - Finished => the device stored exactly the file's packets, in order, and no byte outside
//    an exchange reached it;
//  - without a fault on the way to the device: nothing but the file's packets, in order,
//    reached it, and no byte outside an exchange (unless a watchdog or an unplug took it
//    out of update mode);
//  - the run ended within the longest time the rules allow;
//  - faults that the attempts can absorb (a missing, refused or late answer) end Finished:
//    one, or two on different exchanges or on one with four attempts or more.
// Schedules whose faults add a byte and drop an attempt (or have it refused past the reply
// limit) are the model's stated limit, counted apart: their stream can be a good run's. So
// is a lenient loader's acknowledgement of a packet it missed a byte of.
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
        Device,   // the device's answer to one arrival of an exchange (a SimFault)
        Lost,     // a byte to the computer never arrives
        Again,    // a byte to the computer arrives a second time, `delayMs` later
        Stray,    // a byte nobody sent arrives at `atMs`
        Changed,  // a byte to the computer arrives with its bits inverted (changed on its way back)
        Stall,    // the adapter holds the bytes to the computer from `atMs` for `delayMs`
    };
    Kind kind = Kind::Device;
    SimExchange exchange = SimExchange::EscPacket;
    SimFault device;
    std::size_t index = 0;
    std::uint32_t delayMs = 0;
    std::uint64_t atMs = 0;
    std::uint8_t byte = 0;
    std::uint32_t limitMs = 0;  // a Device fault's exchange's reply limit

    // Changes or drops a byte on its way to the device.
    bool ReachesTheDeviceChanged() const
    {
        return kind == Kind::Device &&
               (device.kind == SimFaultKind::MissedByte || device.kind == SimFaultKind::ChangedByte);
    }
    // Adds a byte to the line that no exchange sent.
    bool AddsAByte() const
    {
        return kind == Kind::Again || kind == Kind::Stray ||
               (kind == Kind::Device && device.kind == SimFaultKind::DoubleReply);
    }
    // A Device answer later than its exchange's reply limit, at the device's pace.
    bool PastLimit(std::uint32_t answerDelayMs) const
    {
        return kind == Kind::Device && device.delayMs + answerDelayMs > limitMs;
    }
    // The device does not take an arrival: drops it without a word, misses a byte of it, or
    // answers it (a refusal or an acknowledgement) later than the reply limit, after the check
    // before Finished may have ended.
    bool DropsAnAttempt(std::uint32_t answerDelayMs) const
    {
        return kind == Kind::Device &&
               (device.kind == SimFaultKind::Silent || device.kind == SimFaultKind::MissedByte ||
                ((device.kind == SimFaultKind::WrongReply || device.kind == SimFaultKind::LateReply) &&
                 PastLimit(answerDelayMs)));
    }
    // Costs one attempt of an exchange and nothing else: the run can absorb it where the
    // exchange has attempts to spare.
    // `answerDelayMs`: the device's own pace. The table's answers past the reply limit are
    // placed clear of the retry that follows (its drain, its echo) for a device that answers
    // at once; at another pace one may land inside the retry, which then fails the run.
    bool Absorbable(std::uint32_t answerDelayMs = 0) const
    {
        if (kind != Kind::Device) return false;
        if (PastLimit(answerDelayMs) && answerDelayMs != 0) return false;
        const bool packet = exchange == SimExchange::EscPacket || exchange == SimExchange::CardRecord;
        switch (device.kind) {
        case SimFaultKind::WrongReply:
        case SimFaultKind::LateReply: break;
        // The first packet's silence may mean the device never entered update mode: it is
        // not sent again.
        case SimFaultKind::Silent:
            if (packet && device.after == 0) return false;
            break;
        // A changed byte the device heard changed: a checking loader refuses the line and
        // the retry absorbs it; what a storing one does cannot be told from an echo.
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
            static const char* kinds[] = {"none",   "silent",     "wrong",  "late",   "short",
                                          "unplug", "wrong-echo", "double", "missed", "changed"};
            out << kinds[static_cast<int>(device.kind)] << "@" << static_cast<int>(exchange) << "#" << device.after;
            if (device.delayMs != 0) out << "+" << device.delayMs << "ms";
            if (!device.reply.empty()) out << "=" << std::hex << static_cast<int>(device.reply[0]) << std::dec;
            break;
        }
        case Kind::Lost: out << "lost-byte#" << index; break;
        case Kind::Again: out << "again-byte#" << index << "+" << delayMs << "ms"; break;
        case Kind::Stray:
            out << "stray-" << std::hex << static_cast<int>(byte) << std::dec << "@" << atMs << "ms";
            break;
        case Kind::Changed: out << "changed-byte#" << index; break;
        case Kind::Stall: out << "stall@" << atMs << "ms+" << delayMs << "ms"; break;
        }
        if (kind == Kind::Device && device.byteIndex != 0) out << "/byte" << device.byteIndex;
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
                fault.limitMs = t;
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
            // Late, up to past D within the margin after it.
            for (const std::uint32_t percent : {50u, 95u, 105u, 115u, 130u, 200u, 250u, 325u}) {
                add({.kind = SimFaultKind::LateReply, .delayMs = t * percent / 100});
            }
            add({.kind = SimFaultKind::DoubleReply});
            add({.kind = SimFaultKind::WrongEcho});
            add({.kind = SimFaultKind::Unplug});
            // On the way to the device: a byte missed with the echo right (on a command: the
            // step not taken), or changed (the echo shows it): the first byte, a packet's
            // length byte, one inside it.
            for (const std::uint32_t at : {0u, 1u, 4u}) {
                add({.kind = SimFaultKind::MissedByte, .byteIndex = at});
                if (at != 0 || s.exchange == SimExchange::EscPacket || s.exchange == SimExchange::CardRecord) {
                    add({.kind = SimFaultKind::ChangedByte, .byteIndex = at});
                }
            }
        }
    }
    for (std::size_t i = 0; i < bytesOut; ++i) {
        faults.push_back({.kind = Fault::Kind::Lost, .device = {}, .index = i});
        faults.push_back({.kind = Fault::Kind::Changed, .device = {}, .index = i});
        for (const std::uint32_t delay : {0u, 20u, d.packetLimitMs / 2}) {
            faults.push_back({.kind = Fault::Kind::Again, .device = {}, .index = i, .delayMs = delay});
        }
    }
    // Strays of every value the exchanges look for: each step's reply, the acknowledgement,
    // a refusal, the first byte of a packet's echo; and one that means nothing. Forty times
    // spread over a good run, at most 50 ms apart.
    std::vector<std::uint8_t> values = {d.ack, static_cast<std::uint8_t>(d.ack + 1), 0x5A};
    for (const HandshakeStep& step : d.handshake) values.push_back(step.reply);
    values.push_back(card ? 0x00 : 0x3A);
    const std::uint64_t step = std::max<std::uint64_t>(1, std::min<std::uint64_t>(50, runMs / 40));
    for (std::uint64_t at = 0, k = 0; at <= runMs; at += step, ++k) {
        for (std::size_t v = 0; v < values.size(); ++v) {
            faults.push_back({.kind = Fault::Kind::Stray, .device = {}, .atMs = at + (k + v) % 7, .byte = values[v]});
        }
    }
    // The adapter stalls: briefly, past one reply limit, and past the longest wait.
    for (std::uint64_t at = 0; at <= runMs; at += std::max<std::uint64_t>(1, runMs / 10)) {
        for (const std::uint32_t hold : {30u, d.packetLimitMs + d.packetLimitMs / 20, 6500u}) {
            faults.push_back({.kind = Fault::Kind::Stall, .device = {}, .delayMs = hold, .atMs = at});
        }
    }
    return faults;
}

// The device a schedule runs against: its loader and its own time to answer.
struct DeviceModel {
    SimLoader loader = SimLoader::Checking;
    std::uint32_t answerDelayMs = 0;

    std::string Name() const
    {
        const char* kinds[] = {"lenient", "checking", "storing"};
        return std::string(kinds[static_cast<int>(loader)]) + " loader, answers after " +
               std::to_string(answerDelayMs) + " ms";
    }
};

struct Findings {
    std::uint64_t schedules = 0;
    std::uint64_t finished = 0;
    std::uint64_t inTheStatedLimit = 0;  // false Finished with a byte added and an attempt dropped
    // With three faults or more: false Finished with a byte added and one lost, which also
    // keeps the count of a good run.
    std::uint64_t addedAndLost = 0;
    // A lenient loader acknowledged a packet it missed a byte of: nothing on the line differs.
    std::uint64_t lenientMissed = 0;
    // A storing loader misread a packet's length byte, framed a shorter packet and answered
    // after the rest of the echo; one that missed a byte and answers more slowly than a
    // retry's echo lasts, or whose answer inside the retry's echo was lost (the retry's first bytes complete its packet, and its answer reads
    // as the retry's); or two faults on one byte cancelled (changed on the way to the
    // device, changed back on the way to us).
    std::uint64_t unseenOnTheLine = 0;
    std::vector<std::string> violations;
};

// The watchdog that every rule's quiet spell survives: the longest settle (D and a gap
// after the last attempt) and a little more.
inline std::uint32_t PatientWatchdogMs(bool card)
{
    const std::uint32_t t = Description(card).packetLimitMs;
    return UpdateExchange::OwedAnswerWaitMs(t) + UpdateExchange::QuietGapMs(t) + 100;
}

// Whether the device answers more slowly than the shortest packet takes to echo: its answer
// to a packet completed by a retry's first bytes then comes after the retry's echo.
inline bool SlowerThanAnEcho(const DeviceModel& model, const std::vector<Bytes>& packets)
{
    std::size_t shortest = 255;
    for (const Bytes& p : packets) shortest = std::min(shortest, p.size());
    return model.answerDelayMs * 1000 >= shortest * 520;
}

// `watchdogMs`: the device leaves update mode after that long without a byte (0: never).
// A watchdog shorter than PatientWatchdogMs may fail a run the attempts would absorb.
inline void Explore(bool card, const std::string& file, const Schedule& schedule, Findings& findings,
                    std::uint32_t watchdogMs = 0, const DeviceModel& model = {})
{
    SimSettings settings = DeviceSettings(card);
    settings.quietResetMs = watchdogMs;
    settings.loader = model.loader;
    settings.answerDelayMs = model.answerDelayMs;
    LineFaults line;
    bool addsAByte = false, dropsAnAttempt = false, losesAByte = false, absorbable = true, toDevice = false;
    bool missed = false, lengthMisread = false, changedToDevice = false, changedBack = false;
    int addedBytes = 0;
    std::map<SimExchange, int> perExchange;
    for (const Fault& f : schedule) {
        addsAByte |= f.AddsAByte();
        addedBytes += f.AddsAByte() ? 1 : 0;
        dropsAnAttempt |= f.DropsAnAttempt(model.answerDelayMs);
        losesAByte |= f.kind == Fault::Kind::Lost;
        absorbable &= f.Absorbable(model.answerDelayMs);
        toDevice |= f.ReachesTheDeviceChanged();
        missed |= f.kind == Fault::Kind::Device && f.device.kind == SimFaultKind::MissedByte;
        lengthMisread |= f.ReachesTheDeviceChanged() && f.device.byteIndex == 1;
        changedToDevice |= f.kind == Fault::Kind::Device && f.device.kind == SimFaultKind::ChangedByte;
        changedBack |= f.kind == Fault::Kind::Changed;
        if (f.kind == Fault::Kind::Device) ++perExchange[f.exchange];
        switch (f.kind) {
        case Fault::Kind::Device: settings.AddFault(f.exchange, f.device); break;
        case Fault::Kind::Lost: line.lost.insert(f.index); break;
        case Fault::Kind::Again: line.repeated[f.index] = f.delayMs; break;
        case Fault::Kind::Stray: line.strays.push_back({f.atMs, f.byte}); break;
        case Fault::Kind::Changed: line.changed.insert(f.index); break;
        case Fault::Kind::Stall: line.stalls.push_back({f.atMs, f.atMs + f.delayMs}); break;
        }
    }
    // Faults are absorbed when each hits an exchange of its own, or two hit one that has
    // four attempts or more (packets, the ESC's first step).
    for (const auto& [exchange, faults] : perExchange) {
        const bool roomy = exchange == SimExchange::EscPacket || exchange == SimExchange::CardRecord ||
                           exchange == SimExchange::EscStep1;
        absorbable &= faults <= (roomy ? 2 : 1);
    }
    const bool cancelling = changedToDevice && changedBack;
    const std::vector<Bytes> packets = Packets(Description(card).plan(file));
    const RunEnd run = RunUpdateOver(card, file, settings, line);
    ++findings.schedules;
    auto name = [&] {
        std::string text = std::string(card ? "card" : "ESC") + " (" + model.Name() + "):";
        if (watchdogMs != 0) text += " watchdog " + std::to_string(watchdogMs) + " ms:";
        for (const Fault& f : schedule) {
            text += ' ';
            text += f.Name();
        }
        return text;
    };
    auto violation = [&](const std::string& what) { findings.violations.push_back(name() + ": " + what); };
    const bool finished = run.outcome == UpdateOutcome::Finished;
    findings.finished += finished ? 1 : 0;
    if (finished && Stored(run.record) != packets) {
        // (A watchdog that ran out took the device out of update mode: the attempts after it
        // were not taken.)
        // (With three faults: two bytes too many around a packet that reached the device
        // changed, one read as its refusal and one as its retry's acknowledgement.)
        if (addsAByte && (dropsAnAttempt || run.record.quietResets > 0 || (addedBytes >= 2 && toDevice))) {
            ++findings.inTheStatedLimit;
        } else if (schedule.size() >= 3 && addsAByte && losesAByte)
            ++findings.addedAndLost;
        else if (missed && model.loader == SimLoader::Lenient)
            ++findings.lenientMissed;
        // (A card record has no checksum: a checking loader cannot see its length byte changed.)
        else if ((lengthMisread && (model.loader == SimLoader::Storing || card)) ||
                 (missed && (losesAByte || SlowerThanAnEcho(model, packets)) && model.loader == SimLoader::Storing)) {
            ++findings.unseenOnTheLine;
        } else if (cancelling)
            ++findings.unseenOnTheLine;
        else
            violation("Finished, but the device does not hold the file");
    }
    // (A byte changed on its way may reach the device outside any packet: the wire's doing.)
    // (A watchdog shorter than the retry's drain may take the device out of update mode
    // before the retry: the trade docs/UPDATE-GUARANTEES.md states.)
    if (finished && !toDevice && run.record.quietResets == 0 && !run.record.stray.empty()) {
        violation("Finished, with a byte outside an exchange");
    }
    if (!toDevice) {
        if (!OnlyTheFileInOrder(run.record, packets)) violation("a packet out of order reached the device");
        if (run.record.quietResets == 0 && run.record.unplugs == 0 && !run.record.stray.empty()) {
            violation("a byte outside an exchange reached the device");
        }
    }
    if (run.durationMs > LongestRunMs(card, packets.size(), model.answerDelayMs)) {
        violation("ran " + std::to_string(run.durationMs) + " ms");
    }
    const bool watchdogSpared = watchdogMs == 0 || watchdogMs >= PatientWatchdogMs(card);
    if (absorbable && watchdogSpared && !finished) {
        violation("a fault the attempts absorb failed the run: " + (run.boxes.empty() ? "" : run.boxes[0]));
    }
}

}  // namespace exchange_runs
