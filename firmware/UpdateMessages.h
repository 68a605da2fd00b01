#pragma once
// The texts the update procedures show, and how a run ended. The window shows them in the
// user's language (platform/TranslatableText.h); the command line prints them as they stand.
#include "platform/TranslatableText.h"

inline constexpr const char* kUsbConnectionErrorText = VELDO_TEXT("UpdateMessages", "USB Connection Error!");
inline constexpr const char* kEscConnectionErrorText = VELDO_TEXT("UpdateMessages", "ESC Connection Error!");
inline constexpr const char* kCardConnectionErrorText = VELDO_TEXT("UpdateMessages", "Program Card Connection Error!");
inline constexpr const char* kReadFileErrorText = VELDO_TEXT("UpdateMessages", "Read File Error!");
inline constexpr const char* kFileEmptyText =
    VELDO_TEXT("UpdateMessages", "The file is empty!");  // titled with the application's name
inline constexpr const char* kFormatErrorText = VELDO_TEXT("UpdateMessages", "Update Error: Update file format error!");
inline constexpr const char* kEscStep1ErrorText = VELDO_TEXT("UpdateMessages", "Update Error: TX=0xd6, TX Timeover!");
inline constexpr const char* kEscStep2ErrorText = VELDO_TEXT("UpdateMessages", "Update Error: TX=0x39, TX Timeover!");
inline constexpr const char* kEscStep3ErrorText = VELDO_TEXT("UpdateMessages", "Update Error: TX=0x31, TX Timeover!");
inline constexpr const char* kCardStep1ErrorText = VELDO_TEXT("UpdateMessages", "Update Error: TX=0xd6, TX Timeover!");
inline constexpr const char* kCardStep2ErrorText = VELDO_TEXT("UpdateMessages", "Update Error: TX=0xd7, TX Timeover!");
inline constexpr const char* kTransferErrorText = VELDO_TEXT("UpdateMessages", "Update Error: Data transfer error!");
inline constexpr const char* kNoAckErrorText = VELDO_TEXT("UpdateMessages", "Update Error: Data transfer no ack!");
inline constexpr const char* kCountErrorText =
    VELDO_TEXT("UpdateMessages", "Update Error: transfer bytes number error!");
// A run stopped on request (the command line's Ctrl-C), before or after the device was changed.
inline constexpr const char* kStoppedBeforeHandshakeText =
    VELDO_TEXT("UpdateMessages", "Update stopped: nothing was sent to the device.");
inline constexpr const char* kStoppedMidUpdateText = VELDO_TEXT(
    "UpdateMessages", "Update stopped: the device was left in the middle of an update and needs a new update.");

// How a run ended. The window looks only at the page and the link; the command line maps
// this to its exit status.
enum class UpdateOutcome {
    ConnectionError,  // no link, or not the right device: nothing was changed
    FileError,        // the file could not be read or was empty: the port was left open
    Failed,           // a failure exit: the port was closed, Failed shown
    Finished,         // the success exit: Finished shown, the port open
    Stopped,          // stopped on request: the port was closed, Failed shown
};
