#include "firmware/IntelHexCheck.h"

#include <vector>

#include "firmware/FirmwareFormats.h"
#include "firmware/UpdateMessages.h"
#include "platform/TranslatableText.h"

namespace {

constexpr std::string_view kLooksDamaged = "looks damaged: ";
constexpr std::size_t kRecordOverhead = 5;  // length, address (2), type, checksum
constexpr std::uint8_t kEndOfFileType = 0x01;
constexpr std::uint8_t kLastRecordType = 0x05;

// The records whose length and address are fixed: the end-of-file record and the four
// address records, each at address 0000. A data record (type 00) holds any length anywhere.
struct FixedRecord {
    std::uint8_t type;
    std::uint8_t length;
    const char* name;
};
constexpr FixedRecord kFixedRecords[] = {
    {0x01, 0, "end-of-file"},           {0x02, 2, "extended segment address"},
    {0x03, 4, "start segment address"}, {0x04, 2, "extended linear address"},
    {0x05, 4, "start linear address"},
};

// A line's bytes after the ":", when it is ":" and upper-case hexadecimal pairs.
bool LineBytes(const std::string& line, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (line.empty() || line[0] != ':' || line.size() % 2 == 0) return false;
    for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
        std::uint8_t byte = 0;
        if (!HexPairToByte(line[i], line[i + 1], byte)) return false;
        bytes.push_back(byte);
    }
    return true;
}

bool IsWholeRecord(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= kRecordOverhead && bytes.size() == bytes[0] + kRecordOverhead;
}

bool IsWholeRecordLine(const std::string& line, std::vector<std::uint8_t>& bytes)
{
    return LineBytes(line, bytes) && IsWholeRecord(bytes);
}

struct Line {
    std::uint64_t number;
    std::string text;
};

// Every line, blank ones too, read as the line rules read them: a line end at the very end
// of the file gives no further line, so the line numbers are the line rules' own.
std::vector<Line> Lines(std::string_view fileBytes)
{
    TextFileReader reader;
    reader.OpenText(std::string(fileBytes));
    std::vector<Line> lines;
    std::string text;
    while (reader.ReadLine(text)) lines.push_back({lines.size() + 1, text});
    return lines;
}

// Intel HEX in shape: half or more of the non-blank lines are whole records, or the last
// non-blank line is a whole end-of-file record. With two lines, one cut and one whole, the
// file is still checked; a file that ends in an end-of-file record says what it is, whatever
// its other lines look like.
bool IsIntelHexInShape(const std::vector<Line>& lines)
{
    std::vector<std::uint8_t> bytes;
    std::size_t nonBlank = 0;
    std::size_t whole = 0;
    const Line* last = nullptr;
    for (const Line& line : lines) {
        if (line.text.empty()) continue;
        ++nonBlank;
        last = &line;
        if (IsWholeRecordLine(line.text, bytes)) ++whole;
    }
    if (last == nullptr) return false;
    if (whole * 2 >= nonBlank) return true;
    return IsWholeRecordLine(last->text, bytes) && bytes[3] == kEndOfFileType;
}

IntelHexFinding Damaged(std::uint64_t lineNumber, const std::string& problem)
{
    using Where = UpdateFileRefusal::Detail::Where;
    return {true, UpdateFileRefusal{UpdateFileRefusal::Cause::Damaged,
                                    kFormatErrorText,
                                    {Where::Line, lineNumber, std::string(kLooksDamaged) + problem}}};
}

std::string LineName(std::uint64_t number)
{
    return "line " + std::to_string(number);
}

std::string Hex(unsigned value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

// What is wrong with a whole record whose checksum matches, or nothing.
std::string RecordProblem(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::uint8_t length = bytes[0];
    const unsigned address = static_cast<unsigned>(bytes[1]) << 8 | bytes[2];
    const std::uint8_t type = bytes[3];
    if (type > kLastRecordType) {
        return name + "'s record type " + Hex(type, 2) + " is not an Intel HEX record type (00 to " +
               Hex(kLastRecordType, 2) + ")";
    }
    for (const FixedRecord& fixed : kFixedRecords) {
        if (fixed.type != type || (fixed.length == length && address == 0)) continue;
        return name + "'s " + fixed.name + " record must hold " + std::to_string(fixed.length) +
               " data bytes at address 0000, it holds " + std::to_string(length) + " at address " + Hex(address, 4);
    }
    return {};
}

}  // namespace

IntelHexFinding CheckIntelHex(std::string_view fileBytes)
{
    const std::vector<Line> lines = Lines(fileBytes);
    if (!IsIntelHexInShape(lines)) return {};

    std::vector<std::uint8_t> bytes;
    bool endSeen = false;
    for (const Line& line : lines) {
        const std::string name = LineName(line.number);
        // The line rules refuse an empty line in any ESC file; naming it here too keeps the
        // two checks of one file from disagreeing.
        if (line.text.empty()) return Damaged(line.number, name + " is blank (an ESC update file holds no empty line)");
        if (endSeen) return Damaged(line.number, name + " comes after the end-of-file record");
        if (!LineBytes(line.text, bytes) || bytes.empty()) {
            return Damaged(line.number, name + " is not an Intel HEX record");
        }
        if (!IsWholeRecord(bytes)) {
            const std::size_t held = bytes.size() < kRecordOverhead ? 0 : bytes.size() - kRecordOverhead;
            return Damaged(line.number,
                           name + " is cut short or too long: its length byte says " + std::to_string(bytes[0]) +
                               " data bytes, the line holds " +
                               (bytes.size() < kRecordOverhead ? "less than a record" : std::to_string(held)));
        }
        std::uint8_t sum = 0;
        for (const std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
        if (sum != 0) return Damaged(line.number, name + "'s checksum does not match");
        if (std::string problem = RecordProblem(name, bytes); !problem.empty()) {
            return Damaged(line.number, problem);
        }
        if (bytes[3] == kEndOfFileType) endSeen = true;
    }
    if (!endSeen) {
        const std::uint64_t lastLine = lines.back().number;
        return Damaged(lastLine + 1, "it ends after " + LineName(lastLine) +
                                         " without an end-of-file record (it may have been cut short)");
    }
    return {true, std::nullopt};
}

std::string_view DamageProblem(const UpdateFileRefusal& damage)
{
    std::string_view reason = damage.detail.reason;
    if (reason.starts_with(kLooksDamaged)) reason.remove_prefix(kLooksDamaged.size());
    return reason;
}

std::string DamagedFileQuestion(const std::string& fileName, const UpdateFileRefusal& damage)
{
    return FillText(
        TranslatedText("UpdateMessages", VELDO_TEXT("UpdateMessages", "%1 looks damaged: %2. Update anyway?")),
        {fileName, std::string(DamageProblem(damage))});
}
