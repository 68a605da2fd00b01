#include "app/PracticeDevice.h"

#ifndef _WIN32
#include "sim/DeviceSimulator.h"
#endif

#ifndef _WIN32

namespace {

// A quiet second and a half takes the device out of update mode, as real boot loaders do.
constexpr std::uint32_t kQuietResetMs = 1500;
// Packets acknowledged before an armed failure: the progress moves before it fails (the
// program card's files are short, so it fails sooner).
constexpr std::uint32_t kEscPacketsBeforeFailure = 2;
constexpr std::uint32_t kCardRecordsBeforeFailure = 1;

SimSettings SettingsFor(PracticeDevice::Kind kind)
{
    SimSettings settings;
    settings.device = kind == PracticeDevice::Kind::Esc ? SimDevice::Esc : SimDevice::ProgramCard;
    settings.pace = true;
    settings.quietResetMs = kQuietResetMs;
    // Vextor_V1.4 and card 1.30 before an update; Vextor_V1.5 and card 1.40 after one.
    settings.identityAfterUpdate = kind == PracticeDevice::Kind::Esc
                                       ? std::array<std::uint8_t, 7>{0x0B, 0x40, 0x81, 0x05, 0x00, 0x03, 0x00}
                                       : std::array<std::uint8_t, 7>{0x0B, 0x40, 0x81, 0x04, 0x00, 0x04, 0x00};
    return settings;
}

}  // namespace

struct PracticeDevice::Impl {
    std::unique_ptr<DeviceSimulator> sim;
};

PracticeDevice::PracticeDevice() : impl_(std::make_unique<Impl>()) {}

PracticeDevice::~PracticeDevice()
{
    Stop();
}

bool PracticeDevice::Available()
{
    return true;
}

bool PracticeDevice::Start(Kind kind, std::string& reason)
{
    Stop();
    auto sim = std::make_unique<DeviceSimulator>(SettingsFor(kind));
    // Its own pseudo-terminal only: no stable link in a folder is needed.
    if (!sim->Start()) {
        reason = "no pseudo-terminal could be made";
        return false;
    }
    impl_->sim = std::move(sim);
    kind_ = kind;
    failNext_ = false;
    return true;
}

void PracticeDevice::Stop()
{
    impl_->sim.reset();
    failNext_ = false;
}

bool PracticeDevice::Running() const
{
    return impl_->sim != nullptr;
}

std::string PracticeDevice::Path() const
{
    return impl_->sim ? impl_->sim->Path() : std::string();
}

void PracticeDevice::FailNextUpdate(bool fail)
{
    if (!impl_->sim) return;
    failNext_ = fail;
    const bool esc = kind_ == Kind::Esc;
    impl_->sim->UpdateSettings([fail, esc](SimSettings& s) {
        SimFault refuse;
        if (fail) {
            refuse.kind = SimFaultKind::WrongReply;
            refuse.after = esc ? kEscPacketsBeforeFailure : kCardRecordsBeforeFailure;
        }
        s.Fault(esc ? SimExchange::EscPacket : SimExchange::CardRecord) = refuse;
    });
}

#else  // the simulator is not built here

struct PracticeDevice::Impl {};

PracticeDevice::PracticeDevice() : impl_(std::make_unique<Impl>()) {}
PracticeDevice::~PracticeDevice() = default;
bool PracticeDevice::Available()
{
    return false;
}
bool PracticeDevice::Start(Kind, std::string& reason)
{
    reason = "the simulator is not part of this build";
    return false;
}
void PracticeDevice::Stop() {}
bool PracticeDevice::Running() const
{
    return false;
}
std::string PracticeDevice::Path() const
{
    return {};
}
void PracticeDevice::FailNextUpdate(bool) {}

#endif
