// The Intel HEX check of ESC update files: which files it takes as Intel HEX, and the
// damage it finds in them (the kinds a cut download or a flipped byte leaves).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "firmware/IntelHexCheck.h"
#include "platform/RegularFile.h"
#include "support/SourceFolder.h"
#include "support/SampleUpdateFiles.h"

namespace {

// One record as a line, with its checksum worked out here.
std::string Record(std::uint8_t type, std::uint16_t address, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                                       static_cast<std::uint8_t>(address & 0xFF), type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
    bytes.push_back(static_cast<std::uint8_t>(-sum));
    std::string line = ":";
    for (std::uint8_t b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
    }
    return line;
}

std::string Data(std::uint16_t address, std::uint8_t seed)
{
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 16; ++i) data.push_back(static_cast<std::uint8_t>(seed * 31 + i * 7));
    return Record(0x00, address, data);
}

const std::string kEnd = ":00000001FF";

// What the check found, as one of three.
enum class Found { NotIntelHex, Sound, Damaged };

Found FoundIn(const IntelHexFinding& finding)
{
    if (finding.damage) return Found::Damaged;
    return finding.intelHex ? Found::Sound : Found::NotIntelHex;
}

std::string ReasonOf(const IntelHexFinding& finding)
{
    return finding.damage ? finding.damage->detail.reason : "no damage";
}

// A byte of a line, changed: the checksum no longer matches.
std::string Flipped(std::string line, std::size_t at)
{
    line[at] = line[at] == '0' ? '1' : '0';
    return line;
}

}  // namespace

TEST(IntelHexCheck, TellsSoundDamagedAndOtherFilesApart)
{
    using K = Found;
    const std::string a = Data(0x0000, 1), b = Data(0x0010, 2), c = Data(0x0020, 3);
    struct Case {
        const char* what;
        std::string text;
        K kind;
        std::uint64_t line;   // the line named (Damaged)
        std::string problem;  // part of the words (Damaged)
    };
    const Case cases[] = {
        {"a sound file", CrLf({Record(0x04, 0, {0, 0}), a, b, c, kEnd}), K::Sound, 0, ""},
        {"every address record, LF line ends",
         Record(0x02, 0, {0x10, 0}) + "\n" + Record(0x03, 0, {0, 0, 1, 2}) + "\n" + Record(0x04, 0, {0, 1}) + "\n" +
             Record(0x05, 0, {0, 0, 1, 2}) + "\n" + a + "\n" + kEnd + "\n",
         K::Sound, 0, ""},
        {"no line end after the end", CrLf({a, b}) + kEnd, K::Sound, 0, ""},
        {"the end-of-file record alone", kEnd, K::Sound, 0, ""},
        {"a flipped digit", CrLf({a, Flipped(b, 20), c, kEnd}), K::Damaged, 2, "line 2's checksum does not match"},
        {"cut mid-record", CrLf({a, b}) + c.substr(0, 17), K::Damaged, 3,
         "line 3 is cut short or too long: its length byte says 16 data bytes, the line holds 3"},
        {"cut after a whole record", CrLf({a, b, c}), K::Damaged, 4,
         "it ends after line 3 without an end-of-file record"},
        {"a length byte that does not match", CrLf({a, ":0F" + b.substr(3), c, kEnd}), K::Damaged, 2,
         "its length byte says 15 data bytes, the line holds 16"},
        {"a record after the end", CrLf({a, kEnd, b}), K::Damaged, 3, "line 3 comes after the end-of-file record"},
        {"a line too short for a record", CrLf({a, b, c, ":0A1B", kEnd}), K::Damaged, 4,
         "its length byte says 10 data bytes, the line holds less than a record"},
        // Small files: half of the lines whole, or an end-of-file record last, is Intel HEX.
        {"a cut record, then the end", CrLf({":10000000AB", kEnd}), K::Damaged, 1,
         "line 1 is cut short or too long: its length byte says 16 data bytes, the line holds 0"},
        {"a record, then a cut end", CrLf({a, ":000000"}), K::Damaged, 2,
         "line 2 is cut short or too long: its length byte says 0 data bytes, the line holds less than a record"},
        {"generic lines, then the end", CrLf({":0A1B", ":", ":00", kEnd}), K::Damaged, 1,
         "line 1 is cut short or too long"},
        {"a lone colon, then the end", CrLf({":", kEnd}), K::Damaged, 1, "line 1 is not an Intel HEX record"},
        // What each record type may hold.
        {"an end-of-file record with data", CrLf({a, Record(0x01, 0, {0})}), K::Damaged, 2,
         "line 2's end-of-file record must hold 0 data bytes at address 0000, it holds 1 at address 0000"},
        {"an end-of-file record with an address", CrLf({a, Record(0x01, 0x0010, {})}), K::Damaged, 2,
         "line 2's end-of-file record must hold 0 data bytes at address 0000, it holds 0 at address 0010"},
        {"record type 06", CrLf({a, Record(0x06, 0, {}), kEnd}), K::Damaged, 2,
         "line 2's record type 06 is not an Intel HEX record type (00 to 05)"},
        {"record type FF", CrLf({a, Record(0xFF, 0x0010, {1, 2}), kEnd}), K::Damaged, 2,
         "line 2's record type FF is not an Intel HEX record type (00 to 05)"},
        {"a segment address of 4 bytes", CrLf({Record(0x02, 0, {0, 0, 0, 0}), a, kEnd}), K::Damaged, 1,
         "line 1's extended segment address record must hold 2 data bytes at address 0000, it holds 4 at address 0000"},
        {"a start segment address of 2 bytes", CrLf({a, Record(0x03, 0, {0, 0}), kEnd}), K::Damaged, 2,
         "line 2's start segment address record must hold 4 data bytes at address 0000, it holds 2 at address 0000"},
        {"a linear address at address 0010", CrLf({a, Record(0x04, 0x0010, {0, 1}), b, kEnd}), K::Damaged, 2,
         "line 2's extended linear address record must hold 2 data bytes at address 0000, it holds 2 at address 0010"},
        {"a start linear address of no bytes", CrLf({a, Record(0x05, 0, {}), kEnd}), K::Damaged, 2,
         "line 2's start linear address record must hold 4 data bytes at address 0000, it holds 0 at address 0000"},
        // A blank line is refused by the line rules of every ESC file, so it is damage here too.
        {"LF line ends, blank lines after the end", a + "\n" + b + "\n" + kEnd + "\n\n\n", K::Damaged, 4,
         "line 4 is blank"},
        {"a blank line between records", CrLf({a, "", b, kEnd}), K::Damaged, 2, "line 2 is blank"},
        // Not Intel HEX in shape: the line rules alone apply.
        {"short generic lines", CrLf({":0A1B", ":", ":00"}), K::NotIntelHex, 0, ""},
        {"one record among generic lines", CrLf({":0A1B", a, ":12"}), K::NotIntelHex, 0, ""},
        {"an end-of-file record, then a generic line", CrLf({kEnd, ":0A1B", ":"}), K::NotIntelHex, 0, ""},
        {"no lines", "", K::NotIntelHex, 0, ""},
        {"only line ends", "\r\n\r\n", K::NotIntelHex, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IntelHexFinding finding = CheckIntelHex(c.text);
        EXPECT_EQ(FoundIn(finding), c.kind) << ReasonOf(finding);
        if (c.kind == K::Damaged && finding.damage) {
            const UpdateFileRefusal& damage = *finding.damage;
            EXPECT_EQ(damage.cause, UpdateFileRefusal::Cause::Damaged);
            EXPECT_STREQ(damage.message, kFormatErrorText);
            EXPECT_EQ(damage.detail.where, UpdateFileRefusal::Detail::Where::Line);
            EXPECT_EQ(damage.detail.position, c.line);
            EXPECT_EQ(damage.detail.reason.rfind("looks damaged: ", 0), 0u) << damage.detail.reason;
            const std::string problem(DamageProblem(damage));
            EXPECT_EQ("looks damaged: " + problem, damage.detail.reason);
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

// The update files shipped with the program are sound Intel HEX: nothing a user is given
// by us is ever called damaged.
TEST(IntelHexCheck, ShippedEscFilesAreSound)
{
    const std::filesystem::path folder = SourcePath("res/Firmware");
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".mmc") continue;
        SCOPED_TRACE(entry.path().string());
        const FileReadResult file = ReadRegularFile(entry.path().string(), kMaxUpdateFileBytes);
        ASSERT_TRUE(file.Ok());
        const IntelHexFinding finding = CheckIntelHex(file.bytes);
        EXPECT_TRUE(finding.Sound()) << ReasonOf(finding);
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

// The line rules and the Intel HEX check judge line ends and blank lines alike: a single
// line end after the last record is no further line for either, and the first line the
// line rules refuse in an Intel HEX file is the line the check names.
TEST(IntelHexCheck, AgreesWithTheLineRulesOnLineEndsAndBlankLines)
{
    const std::string a = Data(0x0000, 1), b = Data(0x0010, 2);
    struct Case {
        const char* what;
        std::string text;
        std::uint64_t badLine;  // 0: both accept the file
    };
    const Case cases[] = {
        {"CR LF after the end", CrLf({a, b, kEnd}), 0},
        {"LF after the end", a + "\n" + b + "\n" + kEnd + "\n", 0},
        {"nothing after the end", a + "\n" + kEnd, 0},
        {"a blank line after the end", CrLf({a, b, kEnd, ""}), 4},
        {"two LF after the end", a + "\n" + kEnd + "\n\n", 3},
        {"a blank line first", CrLf({"", a, kEnd}), 1},
        {"a blank line before the end", CrLf({a, b, "", kEnd}), 3},
        {"a lone CR after the end", CrLf({a, b}) + kEnd + "\r", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PacketPlan lines = PlanEscLines(c.text);
        const IntelHexFinding finding = CheckIntelHex(c.text);
        if (c.badLine == 0) {
            EXPECT_TRUE(lines.Ok());
            EXPECT_TRUE(finding.Sound()) << ReasonOf(finding);
        } else {
            ASSERT_FALSE(lines.Ok());
            EXPECT_EQ(lines.refusal->cause, UpdateFileRefusal::Cause::Format);
            EXPECT_EQ(lines.refusal->detail.where, UpdateFileRefusal::Detail::Where::Line);
            EXPECT_EQ(lines.refusal->detail.position, c.badLine);
            ASSERT_TRUE(finding.damage.has_value());
            EXPECT_EQ(finding.damage->detail.position, c.badLine) << ReasonOf(finding);
        }
    }
}
