#include "firmware/IntelHexCheck.h"

#include <vector>

#include "firmware/FirmwareFormats.h"

namespace {

constexpr std::size_t kRecordOverhead = 5;  // length, address (2), type, checksum
constexpr std::uint8_t kEndOfFileType = 0x01;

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

// Every line, blank ones too, numbered as the line rules number them.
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

IntelHexVerdict Damaged(std::uint64_t lineNumber, std::string problem)
{
    return {IntelHexVerdict::Kind::Damaged, lineNumber, std::move(problem)};
}

std::string LineName(std::uint64_t number)
{
    return "line " + std::to_string(number);
}

}  // namespace

IntelHexVerdict CheckIntelHex(std::string_view fileBytes)
{
    const std::vector<Line> lines = Lines(fileBytes);
    if (!IsIntelHexInShape(lines)) return {};

    std::vector<std::uint8_t> bytes;
    bool endSeen = false;
    for (const Line& line : lines) {
        if (line.text.empty()) continue;
        const std::string name = LineName(line.number);
        if (endSeen) return Damaged(line.number, name + " comes after the end-of-file record");
        if (!LineBytes(line.text, bytes) || bytes.empty()) {
            return Damaged(line.number, name + " is not an Intel HEX record");
        }
        if (!IsWholeRecord(bytes)) {
            const std::size_t held = bytes.size() < kRecordOverhead ? 0 : bytes.size() - kRecordOverhead;
            return Damaged(line.number, name + " is cut short or too long: its length byte says " +
                                            std::to_string(bytes[0]) + " data bytes, the line holds " +
                                            (bytes.size() < kRecordOverhead ? "less than a record"
                                                                            : std::to_string(held)));
        }
        std::uint8_t sum = 0;
        for (const std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
        if (sum != 0) return Damaged(line.number, name + "'s checksum does not match");
        if (bytes[3] == kEndOfFileType) endSeen = true;
    }
    if (!endSeen) {
        const std::uint64_t lastLine = lines.size();
        return Damaged(lastLine + 1, "it ends after " + LineName(lastLine) +
                                         " without an end-of-file record (it may have been cut short)");
    }
    return {IntelHexVerdict::Kind::Sound, 0, {}};
}

std::string DamagedFileQuestion(const std::string& fileName, const IntelHexVerdict& verdict)
{
    return fileName + " looks damaged: " + verdict.problem + ". Update anyway?";
}
