#include "firmware/UpdateDevices.h"

#include "firmware/FirmwareFormats.h"

namespace {

using enum ExitStep;

// Connection and file errors end the same way for both devices.
constexpr ExitStep kConnectionErrorExit[] = {ClearRequest, ShowMessage};
constexpr ExitStep kFileErrorExit[] = {ShowMessage, ClearRequest, HideProgress, ShowResultArea, RestartPolling};

constexpr HandshakeStep kEscHandshake[] = {
    {0xD6, 0xD7, 100, 5, kEscStep1ErrorText},
    {0x39, 0x61, 100, 1, kEscStep2ErrorText},
    {0x31, 0x01, 1000, 1, kEscStep3ErrorText},
};
constexpr HandshakeStep kCardHandshake[] = {
    {0xD6, 0xD7, 1000, 3, kCardStep1ErrorText},
    {0xD7, 0xD8, 1000, 3, kCardStep2ErrorText},
};

// The exits' orders of changes, the ESC's first.
// clang-format off
constexpr ExitStep kEscFailureExit[] = {ClosePort, ShowMessage, ClearRequest, ShowResult, HideProgress, ShowResultArea, RepaintPage, Reidentify, RestartPolling};
constexpr ExitStep kCardFailureExit[] = {ClosePort, ShowMessage, HideProgress, ShowResult, ShowResultArea, RepaintPage, ClearRequest, Reidentify, RestartPolling};
constexpr ExitStep kEscSuccessExit[] = {Pause, Reidentify, ClearRequest, ShowResult, HideProgress, ShowResultArea, RepaintPage, RestartPolling};
constexpr ExitStep kCardSuccessExit[] = {Pause, ClearRequest, HideProgress, ShowResult, ShowResultArea, RepaintPage, Reidentify, RestartPolling};
// clang-format on

// A row per device: what differs between the two. Both acknowledge a packet within 2000 ms
// for its echo and again for its acknowledgement, try each packet 4 times, pause 1000 ms
// before Finished and restart polling at 500 ms.
constexpr UpdateDeviceDescription kEsc{UpdateDevice::Esc, LinkMode::Esc, true, kEscConnectionErrorText, kEscHandshake,
                                       PlanEscLines, 0x01, 2000, 4, 500, 1000, kConnectionErrorExit, kFileErrorExit,
                                       kEscFailureExit, kEscSuccessExit};
constexpr UpdateDeviceDescription kCard{UpdateDevice::ProgramCard, LinkMode::ProgramCard, false, kCardConnectionErrorText,
                                        kCardHandshake, PlanCardRecords, 0x11, 2000, 4, 500, 1000, kConnectionErrorExit,
                                        kFileErrorExit, kCardFailureExit, kCardSuccessExit};

}  // namespace

const UpdateDeviceDescription& EscUpdateDevice()
{
    return kEsc;
}

const UpdateDeviceDescription& CardUpdateDevice()
{
    return kCard;
}

const UpdateDeviceDescription& DescriptionOf(UpdateDevice device)
{
    return device == UpdateDevice::Esc ? kEsc : kCard;
}

PacketPlan PlanEscLines(std::string_view fileBytes)
{
    EscFileCheck check = CheckEscUpdateText(fileBytes);
    PacketPlan plan;
    plan.total = check.total;
    switch (check.status) {
    case EscFileStatus::Empty: plan.status = PacketPlan::Status::Empty; return plan;
    case EscFileStatus::OpenError:  // not reached for bytes already read
    case EscFileStatus::FormatError: plan.status = PacketPlan::Status::FormatError; return plan;
    case EscFileStatus::Ok: break;
    }
    for (const std::vector<std::uint8_t>& packet : check.packets) {
        plan.bytes.insert(plan.bytes.end(), packet.begin(), packet.end());
        plan.sizes.push_back(static_cast<std::uint8_t>(packet.size()));
    }
    return plan;
}

PacketPlan PlanCardRecords(std::string_view fileBytes)
{
    PacketPlan plan;
    if (DecodeCardImageText(fileBytes, plan.bytes) != CardDecodeStatus::Ok) {
        plan.status = PacketPlan::Status::FormatError;
        return plan;
    }
    // An image without a record would take the card into update mode, write nothing and
    // still end Finished: it is refused as the ESC's empty file is.
    if (plan.bytes.empty()) {
        plan.status = PacketPlan::Status::Empty;
        return plan;
    }
    switch (CheckCardRecords(plan.bytes).status) {
    case CardRecordStatus::RecordTooLong: plan.status = PacketPlan::Status::FormatError; return plan;
    case CardRecordStatus::CountMismatch: plan.status = PacketPlan::Status::CountError; return plan;
    case CardRecordStatus::Ok: break;
    }
    plan.total = plan.bytes.size();
    // The records were checked: each lies wholly inside the image and is at most 255 bytes.
    for (std::size_t offset = 0; offset < plan.bytes.size();) {
        const std::size_t length = static_cast<std::size_t>(plan.bytes[offset]) * 256 + plan.bytes[offset + 1] + 2;
        plan.sizes.push_back(static_cast<std::uint8_t>(length));
        offset += length;
    }
    return plan;
}
