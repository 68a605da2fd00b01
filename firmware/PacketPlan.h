#pragma once
// What an update file yields once it has been read and checked whole, and why one would not
// be sent: the one vocabulary of the packet plans (firmware/FirmwareFormats.h), of the
// whole file's check (firmware/UpdateFileCheck.h) and of the device table
// (firmware/UpdateDevices.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "firmware/UpdateMessages.h"

// Why an update file would not be sent, with the window's message.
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
