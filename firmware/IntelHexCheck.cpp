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

struct Line {
    std::uint64_t number;
    std::string text;
};

std::vector<Line> NonBlankLines(std::string_view fileBytes, std::uint64_t& lineCount)
{
    TextFileReader reader;
    reader.OpenText(std::string(fileBytes));
    std::vector<Line> lines;
    std::string text;
    lineCount = 0;
    while (reader.ReadLine(text)) {
        ++lineCount;
        if (!text.empty()) lines.push_back({lineCount, text});
    }
    return lines;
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
    std::uint64_t lineCount = 0;
    const std::vector<Line> lines = NonBlankLines(fileBytes, lineCount);
    std::vector<std::uint8_t> bytes;
    std::size_t whole = 0;
    for (const Line& line : lines) {
        if (LineBytes(line.text, bytes) && IsWholeRecord(bytes)) ++whole;
    }
    if (lines.empty() || whole * 2 <= lines.size()) return {};

    bool endSeen = false;
    for (const Line& line : lines) {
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
        return Damaged(lineCount + 1, "it ends after " + LineName(lineCount) +
                                          " without an end-of-file record (it may have been cut short)");
    }
    return {IntelHexVerdict::Kind::Sound, 0, {}};
}

std::string DamagedFileQuestion(const std::string& fileName, const IntelHexVerdict& verdict)
{
    return fileName + " looks damaged: " + verdict.problem + ". Update anyway?";
}
