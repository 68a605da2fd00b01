#pragma once
// Whether an update would send a file: the one decision the window, `veldo-link flash` and
// `veldo-link check` share. It reads nothing itself; it judges bytes already read (and how
// their reading went), in this order:
//
//  1. a file that could not be read (missing, not a regular file, too large, ...);
//  2. the device's packet plan (firmware/FirmwareFormats.h): a byte-order mark, an empty file,
//     an ESC line or a card record that breaks the format's rules;
//  3. for an ESC file whose plan stands, the Intel HEX check (firmware/IntelHexCheck.h): a
//     damaged one is refused unless `force` is given.
//
// The first problem found is the refusal (UpdateFileRefusal, firmware/PacketPlan.h): the
// window's message (firmware/UpdateMessages.h) and where and why in words.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "firmware/IntelHexCheck.h"
#include "firmware/UpdateDevices.h"
#include "firmware/UpdateDevice.h"
#include "platform/RegularFile.h"

struct UpdateFileCheck {
    PacketPlan plan;                           // the packets to send (when the plan stands)
    IntelHexFinding intelHex;                  // ESC files whose plan stands; not Intel HEX otherwise
    std::optional<UpdateFileRefusal> refusal;  // why the file would not be sent; nothing when it would

    bool Accepted() const { return !refusal; }
    std::size_t Packets() const { return plan.sizes.size(); }
    std::uint64_t Bytes() const { return plan.total; }
};

UpdateFileCheck CheckUpdateFile(UpdateDevice device, const FileReadResult& file, bool force);
UpdateFileCheck CheckUpdateFile(UpdateDevice device, std::string_view fileBytes, bool force);
