#include "firmware/UpdateDevices.h"

#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "link/Protocol.h"

namespace {

using enum ExitStep;

// Connection and file errors end the same way for both devices.
constexpr ExitStep kConnectionErrorExit[] = {ClearRequest, ShowMessage};
constexpr ExitStep kFileErrorExit[] = {ShowMessage, ClearRequest, HideProgress, ShowResultArea, RestartPolling};

constexpr HandshakeStep Step(const Protocol::Step& step, const char* failureText)
{
    return {step.command, step.reply, step.limitMs, step.attempts, failureText};
}

constexpr HandshakeStep kEscHandshake[] = {
    Step(Protocol::kEscSteps[0], kEscStep1ErrorText),
    Step(Protocol::kEscSteps[1], kEscStep2ErrorText),
    Step(Protocol::kEscSteps[2], kEscStep3ErrorText),
};
constexpr HandshakeStep kCardHandshake[] = {
    Step(Protocol::kCardSteps[0], kCardStep1ErrorText),
    Step(Protocol::kCardSteps[1], kCardStep2ErrorText),
};

// The exits' orders of changes, the ESC's first.
// clang-format off
constexpr ExitStep kEscFailureExit[] = {ClosePort, ShowMessage, ClearRequest, ShowResult, HideProgress, ShowResultArea, RepaintPage, Reidentify, RestartPolling};
constexpr ExitStep kCardFailureExit[] = {ClosePort, ShowMessage, HideProgress, ShowResult, ShowResultArea, RepaintPage, ClearRequest, Reidentify, RestartPolling};
constexpr ExitStep kEscSuccessExit[] = {Pause, Reidentify, ClearRequest, ShowResult, HideProgress, ShowResultArea, RepaintPage, RestartPolling};
constexpr ExitStep kCardSuccessExit[] = {Pause, ClearRequest, HideProgress, ShowResult, ShowResultArea, RepaintPage, Reidentify, RestartPolling};
// clang-format on

// The models by the words of their display names: "Vextor_V1.4", "9KV2_Cirre_V1.4R" (the
// device's own spelling of that Cirrel), "1-8 ESC T4 V2.3", "T4V2_V2.0", "VELDO KVR V1.31".
// The 1-8 ESC T4 is named by its "T4" and the card by its "KVR": "1-8", "ESC" and "VELDO"
// name no model of their own.
constexpr const char* kVextorWords[] = {"Vextor"};
constexpr const char* kPlavoWords[] = {"Plavo"};
constexpr const char* kCirrelWords[] = {"Cirrel", "Cirre"};
constexpr const char* kT4Words[] = {"T4"};
constexpr const char* kT4V2Words[] = {"T4V2"};
constexpr const char* kKvrWords[] = {"KVR"};
constexpr KnownModel kEscModels[] = {
    {"Vextor", kVextorWords}, {"Plavo", kPlavoWords}, {"Cirrel", kCirrelWords},
    {"1-8 ESC T4", kT4Words}, {"T4V2", kT4V2Words},
};
constexpr KnownModel kCardModels[] = {{"VELDO KVR", kKvrWords}};

// A row per device: its words, and its protocol as link/Protocol.h gives it.
using namespace Protocol;
constexpr UpdateDeviceDescription kEsc{
    .device = UpdateDevice::Esc,
    .mode = LinkMode::Esc,
    .commandLineName = "esc",
    .noun = "ESC",
    .pluralNoun = "ESCs",
    .fileKind = "ESC update file",
    .fileExtension = kEscFileExtension,
    .notFoundText = "ESC not found",
    .fixModeStartsUnanswered = true,
    .connectionErrorText = kEscConnectionErrorText,
    .handshake = kEscHandshake,
    .plan = PlanEscLines,
    .ack = kEscPacketAck,
    .packetLimitMs = kPacketLimitMs,
    .packetAttempts = kPacketAttempts,
    .restartPeriodMs = kPollPeriodAfterUpdateMs,
    .finishedPauseMs = kFinishedPauseMs,
    .connectionErrorExit = kConnectionErrorExit,
    .fileErrorExit = kFileErrorExit,
    .failureExit = kEscFailureExit,
    .successExit = kEscSuccessExit,
    .models = kEscModels,
};
constexpr UpdateDeviceDescription kCard{
    .device = UpdateDevice::ProgramCard,
    .mode = LinkMode::ProgramCard,
    .commandLineName = "card",
    .noun = "program card",
    .pluralNoun = "program cards",
    .fileKind = "program card update file",
    .fileExtension = kCardFileExtension,
    .notFoundText = "Program card not found",
    .fixModeStartsUnanswered = false,
    .connectionErrorText = kCardConnectionErrorText,
    .handshake = kCardHandshake,
    .plan = PlanCardRecords,
    .ack = kCardRecordAck,
    .packetLimitMs = kPacketLimitMs,
    .packetAttempts = kPacketAttempts,
    .restartPeriodMs = kPollPeriodAfterUpdateMs,
    .finishedPauseMs = kFinishedPauseMs,
    .connectionErrorExit = kConnectionErrorExit,
    .fileErrorExit = kFileErrorExit,
    .failureExit = kCardFailureExit,
    .successExit = kCardSuccessExit,
    .models = kCardModels,
};
// In the order of UpdateDevice.
constexpr const UpdateDeviceDescription* kDescriptions[] = {&kEsc, &kCard};
static_assert(kDescriptions[static_cast<int>(UpdateDevice::Esc)]->device == UpdateDevice::Esc);
static_assert(kDescriptions[static_cast<int>(UpdateDevice::ProgramCard)]->device == UpdateDevice::ProgramCard);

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
    return *kDescriptions[static_cast<int>(device)];
}
