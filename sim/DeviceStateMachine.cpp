#include "sim/DeviceStateMachine.h"

#include <utility>

namespace {

constexpr std::uint8_t kEscHeartbeat = 0xD5;
constexpr std::uint8_t kEscHeartbeatReply = 0x26;
constexpr std::uint8_t kStep1 = 0xD6;  // ESC fix-mode heartbeat / update step 1, card step 1
constexpr std::uint8_t kStep1Reply = 0xD7;
constexpr std::uint8_t kIdentity = 0xD7;  // also the card's update step 2
constexpr std::uint8_t kCardStep2Reply = 0xD8;
constexpr std::uint8_t kEscStep2 = 0x39;
constexpr std::uint8_t kEscStep2Reply = 0x61;
constexpr std::uint8_t kEscStep3 = 0x31;
constexpr std::uint8_t kEscStep3Reply = 0x01;
constexpr std::uint8_t kEscPacketStart = 0x3A;
constexpr std::uint8_t kEscPacketAck = 0x01;
constexpr std::uint8_t kCardHeartbeat = 0xD4;
constexpr std::uint8_t kCardHeartbeatReply[] = {0xD6, 0x41};
constexpr std::uint8_t kCardRecordAck = 0x11;

std::size_t Index(SimExchange e)
{
    return static_cast<std::size_t>(e);
}

// `occurrence` counts from 0. With `after` 2 and `times` 3, requests 2, 3 and 4 are hit; the first
// test also keeps the unsigned subtraction from wrapping.
bool Hits(const SimFault& f, std::uint32_t occurrence)
{
    if (f.kind == SimFaultKind::None || occurrence < f.after) {
        return false;
    }
    return f.times == SimFault::kEvery || occurrence - f.after < f.times;
}

void Emit(std::vector<SimOutput>& out, SimTime due, const std::vector<std::uint8_t>& bytes, SimOrigin origin)
{
    for (std::uint8_t b : bytes) {
        out.push_back(SimOutput{due, b, origin});
    }
}

}  // namespace

DeviceStateMachine::DeviceStateMachine(SimSettings settings) : settings_(std::move(settings)) {}

void DeviceStateMachine::SetSettings(const SimSettings& settings)
{
    // An exchange's count restarts only when its own faults change, so altering another setting
    // does not bring back a fault that has run its course. The comparison needs the old settings
    // and must come before the assignment.
    for (std::size_t i = 0; i < kSimExchangeCount; ++i) {
        if (!(settings_.faults[i] == settings.faults[i]) || settings_.laterFaults[i] != settings.laterFaults[i]) {
            faultSeen_[i] = 0;
        }
    }
    if (settings_.device != settings.device) {
        state_ = DeviceState::Ready;  // a different device is behind the link now
    }
    settings_ = settings;
}

// Drops a packet under way without recording it. The device state stays until Reset, which the
// carrier calls on the next plugging.
void DeviceStateMachine::PullOut()
{
    ++record_.unplugs;
    inPacket_ = false;
}

void DeviceStateMachine::Reset()
{
    state_ = DeviceState::Ready;
    inPacket_ = false;
    packet_.clear();
    dtr_ = false;
}

SimDtrOutcome DeviceStateMachine::SetDtr(bool dtr)
{
    const bool edge = dtr != dtr_;
    dtr_ = dtr;
    if (!settings_.resetOnDtr) return SimDtrOutcome::Ignored;
    if (!edge) return SimDtrOutcome::Unchanged;
    const bool midUpdate = state_ != DeviceState::Ready || inPacket_;
    state_ = DeviceState::Ready;
    inPacket_ = false;
    packet_.clear();
    ++record_.dtrResets;
    if (midUpdate) ++record_.dtrResetsMidUpdate;
    return midUpdate ? SimDtrOutcome::ResetMidUpdate : SimDtrOutcome::ResetIdle;
}

// ---- faults and replies ----

// Counts one request of `e` and returns the fault that hits it, or nullptr.
const SimFault* DeviceStateMachine::Hit(SimExchange e)
{
    ++record_.requests[Index(e)];
    // The count is taken before it is raised, so the first request is 0. The main fault goes
    // before the later ones, and all are tested against the same number.
    const std::uint32_t occurrence = faultSeen_[Index(e)]++;
    if (Hits(settings_.Fault(e), occurrence)) {
        return &settings_.Fault(e);
    }
    for (const SimFault& f : settings_.laterFaults[Index(e)]) {
        if (Hits(f, occurrence)) {
            return &f;
        }
    }
    return nullptr;
}

// Puts out the reply of `e` as its fault allows; true when the right reply went out. A
// refused request (`refuse`: the loader found the packet bad) gets the refusal byte instead,
// as late as the fault makes it, unless the fault silences it.
bool DeviceStateMachine::Reply(SimExchange e, const SimFault* fault, SimTime now, std::vector<std::uint8_t> right,
                               std::vector<SimOutput>& out, bool refuse)
{
    const SimFaultKind kind = fault ? fault->kind : SimFaultKind::None;
    if (e == SimExchange::EscPacket || e == SimExchange::CardRecord)
        now += std::chrono::milliseconds(settings_.answerDelayMs);
    if (refuse && kind != SimFaultKind::Silent) {
        const std::uint32_t delay =
            kind == SimFaultKind::LateReply || kind == SimFaultKind::WrongReply ? fault->delayMs : 0;
        right.back() = static_cast<std::uint8_t>(right.back() + 1);
        Emit(out, now + std::chrono::milliseconds(delay), right, SimOrigin::Device);
        return false;
    }
    switch (kind) {
    case SimFaultKind::None:
    case SimFaultKind::WrongEcho:   // only the echo was wrong
    case SimFaultKind::MissedByte:  // what the device made of the rest is the loader's
    case SimFaultKind::ChangedByte:
    case SimFaultKind::Unplug:  // handled before the echo; not reached
        Emit(out, now, right, SimOrigin::Device);
        ++record_.answers[Index(e)];
        return true;
    case SimFaultKind::Silent: return false;
    case SimFaultKind::WrongReply: {
        const SimTime due = now + std::chrono::milliseconds(fault->delayMs);
        if (!fault->reply.empty()) {
            Emit(out, due, fault->reply, SimOrigin::Device);
        } else {
            right.back() = static_cast<std::uint8_t>(right.back() + 1);
            Emit(out, due, right, SimOrigin::Device);
        }
        return false;
    }
    case SimFaultKind::LateReply:
        Emit(out, now + std::chrono::milliseconds(fault->delayMs), right, SimOrigin::Device);
        ++record_.answers[Index(e)];
        return true;
    case SimFaultKind::DoubleReply:
        Emit(out, now, right, SimOrigin::Device);
        Emit(out, now, right, SimOrigin::Device);
        ++record_.answers[Index(e)];
        return true;
    case SimFaultKind::ShortReply:
        right.pop_back();
        Emit(out, now, right, SimOrigin::Device);
        return false;
    }
    return false;
}

// The new firmware reports itself from the first heartbeat or query after an update.
void DeviceStateMachine::TakeNewIdentityIfUpdated()
{
    // One acknowledged packet is enough to set the flag; it is used up here even when no new
    // identity is configured.
    if (updateWritten_) {
        updateWritten_ = false;
        if (settings_.identityAfterUpdate) {
            settings_.identity = *settings_.identityAfterUpdate;
        }
    }
}

// ---- the device ----

// Which exchange a byte that does not continue a packet starts, if any.
std::optional<SimExchange> DeviceStateMachine::ExchangeOf(std::uint8_t b) const
{
    switch (settings_.device) {
    case SimDevice::None: return std::nullopt;
    case SimDevice::Esc:
    case SimDevice::EscFixOnly:
        switch (b) {
        case kEscHeartbeat: return SimExchange::EscHeartbeat;
        case kStep1: return SimExchange::EscStep1;
        case kIdentity: return SimExchange::Identity;
        case kEscStep2:
            if (state_ == DeviceState::Step1 || state_ == DeviceState::Step2) return SimExchange::EscStep2;
            return std::nullopt;
        case kEscStep3:
            if (state_ == DeviceState::Step2 || state_ == DeviceState::Updating) return SimExchange::EscStep3;
            return std::nullopt;
        case kEscPacketStart:
            if (state_ == DeviceState::Updating) return SimExchange::EscPacket;
            return std::nullopt;
        default: return std::nullopt;
        }
    case SimDevice::ProgramCard:
        switch (b) {
        case kCardHeartbeat: return SimExchange::CardHeartbeat;
        case kStep1: return SimExchange::CardStep1;
        case kIdentity:
            if (state_ == DeviceState::Step1 || state_ == DeviceState::Updating) return SimExchange::CardStep2;
            return SimExchange::Identity;
        default:
            if (state_ == DeviceState::Updating) return SimExchange::CardRecord;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

SimFeedResult DeviceStateMachine::Feed(const std::uint8_t* data, std::size_t size, SimTime now)
{
    SimFeedResult result;
    for (std::size_t i = 0; i < size; ++i) {
        if (!ProcessByte(data[i], now, result.out)) {
            result.out.clear();  // the line is gone, and what was on its way with it
            result.pulledOut = true;
            return result;
        }
    }
    // Tested after the whole batch, so extra bytes that came along join the packet: 9 bytes for an
    // announced 8 are recorded as one incomplete packet.
    if (inPacket_ && packetLength_ != 0 && packet_.size() >= packetLength_) {
        FinishPacket(now, result.out);
    }
    return result;
}

std::vector<SimOutput> DeviceStateMachine::Advance(SimTime now)
{
    std::vector<SimOutput> out;
    const std::optional<SimTime> deadline = NextDeadline();
    if (deadline && now >= *deadline) {
        FinishPacket(now, out);
    }
    return out;
}

std::optional<SimTime> DeviceStateMachine::NextDeadline() const
{
    // A storing loader waits for the rest of a short packet however long it takes.
    if (!inPacket_ || settings_.loader == SimLoader::Storing) {
        return std::nullopt;
    }
    return lastByteAt_ + std::chrono::milliseconds(settings_.packetIdleGapMs);
}

// Handles one received byte; false when the adapter was pulled out on it.
bool DeviceStateMachine::ProcessByte(std::uint8_t b, SimTime now, std::vector<SimOutput>& out)
{
    if (settings_.quietResetMs != 0 && state_ != DeviceState::Ready && !inPacket_ &&
        now - lastByteAt_ >= std::chrono::milliseconds(settings_.quietResetMs)) {
        state_ = DeviceState::Ready;  // the boot loader's watchdog ran out
        ++record_.quietResets;
    }
    if (inPacket_) {
        record_.received.push_back(b);
        // A fault on the way to the device hits the packet's byte it names; the echo shows
        // what was on the wire.
        const std::size_t at = packetArrivals_++;
        const bool hit = packetFault_ && packetFault_->byteIndex == at;
        if (hit && packetFault_->kind == SimFaultKind::MissedByte) {
            if (settings_.echo) out.push_back(SimOutput{now, b, SimOrigin::Link});
            return true;
        }
        if (hit && packetFault_->kind == SimFaultKind::ChangedByte) b = static_cast<std::uint8_t>(~b);
        lastByteAt_ = now;
        if (settings_.echo) {
            out.push_back(SimOutput{now, b, SimOrigin::Link});
        }
        packet_.push_back(b);
        if (packetLength_ == 0) {
            UpdateAnnouncedLength();
        }
        return true;
    }
    std::optional<SimExchange> e = ExchangeOf(b);
    const SimFault* fault = e ? Hit(*e) : nullptr;
    if (fault && fault->kind == SimFaultKind::Unplug) {
        PullOut();
        return false;
    }
    record_.received.push_back(b);
    if (fault && fault->byteIndex == 0 && fault->kind == SimFaultKind::MissedByte) {
        // The wire carried it, the device did not hear it: no step, no packet.
        if (settings_.echo) out.push_back(SimOutput{now, b, SimOrigin::Link});
        return true;
    }
    if (fault && fault->byteIndex == 0 && fault->kind == SimFaultKind::ChangedByte) {
        b = static_cast<std::uint8_t>(~b);  // the device acts on the changed byte, as the echo shows
        e = ExchangeOf(b);
        fault = nullptr;
    }
    lastByteAt_ = now;
    if (settings_.echo) {
        const bool wrong = fault && fault->kind == SimFaultKind::WrongEcho;
        out.push_back(SimOutput{now, wrong ? static_cast<std::uint8_t>(~b) : b, SimOrigin::Link});
    }
    if (!e) {
        if (settings_.device != SimDevice::None) {
            record_.stray.push_back(b);
        }
        if (state_ != DeviceState::Updating) {
            state_ = DeviceState::Ready;
        }
        return true;
    }
    switch (*e) {
    case SimExchange::EscHeartbeat:
        state_ = DeviceState::Ready;
        TakeNewIdentityIfUpdated();
        if (settings_.device == SimDevice::EscFixOnly) {
            return true;  // its application does not run: no ordinary heartbeat
        }
        Reply(*e, fault, now, {kEscHeartbeatReply}, out);
        return true;
    case SimExchange::EscStep1:
    case SimExchange::CardStep1:
        state_ = DeviceState::Step1;
        Reply(*e, fault, now, {kStep1Reply}, out);
        return true;
    case SimExchange::EscStep2:
        state_ = DeviceState::Step2;
        Reply(*e, fault, now, {kEscStep2Reply}, out);
        return true;
    case SimExchange::EscStep3:
        state_ = DeviceState::Updating;
        Reply(*e, fault, now, {kEscStep3Reply}, out);
        return true;
    case SimExchange::CardStep2:
        state_ = DeviceState::Updating;
        Reply(*e, fault, now, {kCardStep2Reply}, out);
        return true;
    case SimExchange::CardHeartbeat:
        state_ = DeviceState::Ready;
        TakeNewIdentityIfUpdated();
        Reply(*e, fault, now, {std::begin(kCardHeartbeatReply), std::end(kCardHeartbeatReply)}, out);
        return true;
    case SimExchange::Identity:
        state_ = DeviceState::Ready;
        TakeNewIdentityIfUpdated();
        Reply(*e, fault, now, {settings_.identity.begin(), settings_.identity.end()}, out);
        return true;
    case SimExchange::EscPacket:
    case SimExchange::CardRecord:
        inPacket_ = true;
        packet_.assign(1, b);
        packetArrivals_ = 1;
        packetLength_ = 0;
        packetExchange_ = *e;
        packetFault_.reset();
        if (fault) {
            packetFault_ = *fault;
        }
        UpdateAnnouncedLength();
        return true;
    }
    return true;
}

// Whether a whole packet passes the checking loader's test: an ESC line's bytes after 0x3A
// sum to 0 (its Intel HEX checksum); a card record has no checksum.
bool DeviceStateMachine::LineChecksOut(const std::vector<std::uint8_t>& bytes) const
{
    if (packetExchange_ != SimExchange::EscPacket) return true;
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < bytes.size(); ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return sum == 0;
}

// The length the packet's framing announces, once enough of it has arrived.
void DeviceStateMachine::UpdateAnnouncedLength()
{
    if (packet_.size() < 2) {
        return;
    }
    if (packetExchange_ == SimExchange::EscPacket) {
        // An N of 0x10 gives 6 + 16 = 22 bytes.
        packetLength_ = 6 + static_cast<std::size_t>(packet_[1]);  // 3A, N, addr(2), type, N data, checksum
    } else {
        // A card record's first two bytes are a big-endian length that leaves themselves out: 01
        // 02 gives 2 + 256 + 2 = 260.
        packetLength_ = 2 + (static_cast<std::size_t>(packet_[0]) << 8) + packet_[1];
    }
}

void DeviceStateMachine::FinishPacket(SimTime now, std::vector<SimOutput>& out)
{
    inPacket_ = false;
    SimPacket p;
    p.bytes = std::move(packet_);
    packet_.clear();
    p.complete = packetLength_ != 0 && p.bytes.size() == packetLength_;
    const std::uint8_t ack = packetExchange_ == SimExchange::EscPacket ? kEscPacketAck : kCardRecordAck;
    const bool refuse = settings_.loader == SimLoader::Checking && !(p.complete && LineChecksOut(p.bytes));
    p.acknowledged = Reply(packetExchange_, packetFault_ ? &*packetFault_ : nullptr, now, {ack}, out, refuse);
    if (p.acknowledged) {
        updateWritten_ = true;
    }
    record_.packets.push_back(std::move(p));
}
