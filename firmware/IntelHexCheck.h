#pragma once
// A second look at an ESC update file whose lines are Intel HEX records, as the files
// users download are. The line rules of FirmwareFormats.h accept any ":" line of
// upper-case hexadecimal pairs, and still do; but a download cut short, a flipped byte or
// a lost tail passes them and would be written into the ESC. So a file that is Intel HEX
// in shape is also checked as Intel HEX before any byte is sent:
//
// - In shape: half or more of its non-blank lines are whole records, ":" and at least five
//   bytes (length, address, type, checksum) whose length byte matches the line's length;
//   or its last non-blank line is a whole end-of-file record (type 01), whatever the other
//   lines are. One damaged line (cut short, a length byte that changed) then cannot make
//   even a two-line file escape the check, and the short generic lines the line rules allow
//   (":0A1B", a lone ":") keep those rules alone.
// - Sound: every line is a whole record whose checksum matches (the bytes add up to 0
//   modulo 256) and whose type is 00 to 05; the end-of-file record is exactly :00000001FF
//   and comes last; an extended segment or linear address record (02, 04) holds 2 data
//   bytes and a start address record (03, 05) 4, each at address 0000. No line is blank:
//   the line rules refuse an empty line in any ESC file, so a blank line (one after the
//   end-of-file record too) is named here as well, with the line rules' own line number.
//   A single line end after the last record gives no further line, to either check.
//
// The first problem found is the refusal a damaged file earns without `force`
// (UpdateFileRefusal, firmware/PacketPlan.h): cause Damaged, the window's format error, and
// its line's number with "looks damaged: " and the problem in words for the user.
#include <optional>
#include <string>
#include <string_view>

#include "firmware/PacketPlan.h"

struct IntelHexFinding {
    bool intelHex = false;                    // Intel HEX in shape; otherwise the line rules alone apply
    std::optional<UpdateFileRefusal> damage;  // an Intel HEX file's first problem; nothing when it is sound

    bool Sound() const { return intelHex && !damage; }
};

// Checks a whole ESC update file's bytes, read by the text reading rules of FirmwareFormats.h.
IntelHexFinding CheckIntelHex(std::string_view fileBytes);

// The problem a damage names, without its "looks damaged: ": "line 12's checksum does not match".
std::string_view DamageProblem(const UpdateFileRefusal& damage);

// The window's question before it sends a damaged file: "<name> looks damaged: line 12's
// checksum does not match. Update anyway?" (`fileName` is shown as it stands). Its frame is
// in the process's language (platform/TranslatableText.h); the problem stays in the words
// `veldo-link check` gives.
std::string DamagedFileQuestion(const std::string& fileName, const UpdateFileRefusal& damage);
