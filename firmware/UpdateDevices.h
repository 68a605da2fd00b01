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

#include "firmware/UpdateMessages.h"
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

// Why an update file would not be sent: the one vocabulary of the packet plans below and
// of the whole file's check (firmware/UpdateFileCheck.h), with the window's message.
struct UpdateFileRefusal {
    enum class Cause {
        Unreadable,  // the file could not be read
        Empty,       // nothing to send: refused before the handshake ("The file is empty!")
        Format,      // not a valid file of its kind
        Count,       // its parts do not add up (a card record runs past the end)
        Damaged,     // an ESC file that is Intel HEX with damage, without `force`
    };
    // Where the file goes wrong, and why, in words for the user.
    struct Detail {
        enum class Where {
            WholeFile,  // the file as a whole (empty, a byte-order mark, not hexadecimal pairs)
            Line,       // an ESC file's line: `position` is its 1-based number
            Record,     // a card image's record: `position` is its byte offset in the image
        };
        Where where = Where::WholeFile;
        std::uint64_t position = 0;
        std::string reason;  // "line 7 is not ...", "the record at byte 12 runs past the end of the image"
    };
    Cause cause = Cause::Format;
    const char* message = kFormatErrorText;  // the window's text
    Detail detail;
};

// What an update file yields once it has been read and checked whole.
struct PacketPlan {
    std::optional<UpdateFileRefusal> refusal;  // why its packets do not stand; nothing when they do
    std::vector<std::uint8_t> bytes;           // every packet's bytes, one after the other
    std::vector<std::uint8_t> sizes;           // each packet's length, in order (at most 255)
    std::uint64_t total = 0;                   // the byte total the percentage counts against

    bool Ok() const { return !refusal; }
};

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

// The packet sources: an ESC file's lines, a card file's image records. Both refuse a file
// that begins with a UTF-8 byte-order mark as a format error, naming the mark.
PacketPlan PlanEscLines(std::string_view fileBytes);
PacketPlan PlanCardRecords(std::string_view fileBytes);
