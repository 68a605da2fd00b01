#pragma once
// The two devices an update writes, described for the one update procedure
// (firmware/UpdateProcedure.h): how the device is taken into update mode, where its
// packets come from, how each packet is acknowledged, and in which order each way out of
// a run changes the page. The orders differ between the two devices and are kept exactly.
//
// ESC (".mmc"): the three steps of Protocol::kEscSteps, then one packet per line,
// acknowledged by Protocol::kEscPacketAck. Fix mode lets it start without an identified ESC.
// Program card (".xup"): the two steps of Protocol::kCardSteps, then one packet per record
// of the decoded image, acknowledged by Protocol::kCardRecordAck.
// Both give each packet Protocol::kPacketAttempts within Protocol::kPacketLimitMs for the
// echo and again for the acknowledgement, end with Finished after Protocol::kFinishedPauseMs
// and restart polling at Protocol::kPollPeriodAfterUpdateMs (link/Protocol.h).
//
// Each row also lists the models the device identifies as, by the words that name them in
// its display names and in update file names (firmware/FirmwareModelMatch.h decides with
// them whether a file is for another model).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/PacketPlan.h"
#include "firmware/UpdateDevice.h"
#include "firmware/UpdateView.h"
#include "link/LinkTypes.h"

// One step of taking the device into update mode.
struct HandshakeStep {
    std::uint8_t command;
    std::uint8_t reply;
    std::uint32_t limitMs;
    int attempts;
    const char* failureText;  // the failure exit's message when every attempt failed
};

// One of the changes that make up a way out of a run, in the order the exit lists them.
enum class ExitStep {
    ClosePort,       // the link's port is closed
    ShowMessage,     // the exit's message box (returns when it is closed)
    ClearRequest,    // the page's update request goes back to 0
    ShowResult,      // the section's result picture: Failed or Finished
    HideProgress,    // the section's progress area is hidden
    ShowResultArea,  // the section's result area is shown
    RepaintPage,     // the page is repainted
    Reidentify,      // the device is identified again on its next answer
    RestartPolling,  // the polling timer starts again
    Pause,           // the pause before Finished is shown
};
using ExitSteps = std::span<const ExitStep>;

// A model of a device, as its display name names it (link/DeviceIdentification.cpp).
struct KnownModel {
    const char* name;                    // as messages name it: "Vextor", "1-8 ESC T4", "VELDO KVR"
    std::span<const char* const> words;  // each a whole word that names it: "Cirrel" and "Cirre"
};

struct UpdateDeviceDescription {
    UpdateDevice device;
    LinkMode mode;  // the Device menu choice that talks to this device
    // The words the command line and the messages name the device and its files by.
    const char* commandLineName;   // as --device names it: "esc", "card"
    const char* noun;              // "ESC", "program card"
    const char* pluralNoun;        // "ESCs", "program cards"
    const char* fileKind;          // "ESC update file", "program card update file"
    const char* fileExtension;     // ".mmc", ".xup", as the choosers list its files
    const char* notFoundText;      // the command line's "ESC not found", "Program card not found"
    bool fixModeStartsUnanswered;  // fix mode starts the update with no identified device
    const char* connectionErrorText;
    std::span<const HandshakeStep> handshake;
    PacketPlan (*plan)(std::string_view fileBytes);  // where the packets come from
    std::uint8_t ack;
    std::uint32_t packetLimitMs;  // for the echo and for the acknowledgement
    int packetAttempts;
    unsigned restartPeriodMs;  // the polling timer's period after the run
    std::uint32_t finishedPauseMs;
    // The ways out, in their order of changes.
    ExitSteps connectionErrorExit;
    ExitSteps fileErrorExit;
    ExitSteps failureExit;
    ExitSteps successExit;
    std::span<const KnownModel> models;  // the models the device identifies as
};

const UpdateDeviceDescription& EscUpdateDevice();
const UpdateDeviceDescription& CardUpdateDevice();
const UpdateDeviceDescription& DescriptionOf(UpdateDevice device);
