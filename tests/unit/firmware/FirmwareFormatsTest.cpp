// The text reading rules, the ESC line packets and totals, the plans of ESC lines and of
// card records, and the progress percentage.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// Collects lines until ReadLine returns false. An empty line is still a successful read, so the
// loop must test the return value and not the text.
std::vector<std::string> ReadAllLines(const std::string& text)
{
    TextFileReader reader;
    reader.OpenText(text);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
}

std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

// ---------------------------------------------------------------- text reading rules

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(TextFileReader, ReadsLinesByTheTextRules)
{
    // A line runs up to LF, and one CR directly before that LF is dropped with it: "a\r\r\n" keeps
    // its first CR. A line end closes a line and does not open another, so "a\r\n" is one line.
    // The case with a NUL gives its length, 5, because a plain C string would stop after "x".
    const std::vector<LinesCase> cases = {
        {"empty file", "", {}},
        {"no final line end", "a", {"a"}},
        {"CR LF at the end gives no empty line", "a\r\n", {"a"}},
        {"LF at the end gives no empty line", "a\n", {"a"}},
        {"CR LF between lines", "a\r\nb", {"a", "b"}},
        {"double CR LF gives one empty line", "a\r\n\r\n", {"a", ""}},
        {"a lone line end is one empty line", "\r\n", {""}},
        {"two line ends are two empty lines", "\r\n\r\n", {"", ""}},
        {"blank lines before text", "\n\na", {"", "", "a"}},
        {"blank line in the middle", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"lone CR inside a line is a character", "a\rb\r\n", {"a\rb"}},
        {"lone CR at the end of the file stays", "a\r", {"a\r"}},
        {"CR before CR LF stays", "a\r\r\n", {"a\r"}},
        {"one character per byte, NUL and high bytes kept",
         std::string("x\0y\xff\x80", 5),
         {std::string("x\0y\xff\x80", 5)}},
    };
    for (const LinesCase& c : cases) EXPECT_EQ(ReadAllLines(c.bytes), c.lines) << c.name;
}

TEST(TextFileReader, KeepsLongLinesWholeOrMeasuresThem)
{
    const std::string longLine = Repeat("0123456789", 10000);  // 100000 characters
    const std::string text = longLine + "\r\nshort\r\n";
    EXPECT_EQ(ReadAllLines(text), (std::vector<std::string>{longLine, "short"}));

    TextFileReader reader;
    reader.OpenText(text);
    std::string line;
    std::uint64_t length = 0;
    // With a limit of 8 only the first eight characters are stored, while length still counts the
    // whole line. A caller can so measure a huge line without keeping it.
    ASSERT_TRUE(reader.ReadLine(line, length, 8));
    EXPECT_EQ(length, 100000u);
    EXPECT_EQ(line, "01234567");
    // The unstored rest of the long line must have been consumed, or this read would return more
    // of its digits.
    ASSERT_TRUE(reader.ReadLine(line, length, 8));
    EXPECT_EQ(line, "short");
    EXPECT_FALSE(reader.ReadLine(line, length, 8));
}

TEST(TextFileReader, ReadsNothingBeforeItIsOpenedOrAfterItIsClosed)
{
    TextFileReader reader;
    std::string line;
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(reader.ReadChar(), EOF);
    // The line is still unread when the reader is closed, so the failing read below shows that
    // Close dropped the text.
    reader.OpenText("a\r\n");
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.ReadLine(line));
}

// ---------------------------------------------------------------- hexadecimal pairs

TEST(HexPairToByte, AcceptsOnlyUpperCaseHexDigits)
{
    struct Case {
        char high, low;
        bool ok;
        std::uint8_t byte;
    };
    // The refused characters include the direct neighbours of the valid ranges: '/' and ':' around
    // the digits, '@' before 'A'. The bytes 0x80 and 0xFF are negative where char is signed and
    // must not be used as a table index as they are. An accepted pair is high digit times 16 plus
    // low: '3', 'A' gives 3 * 16 + 10 = 58.
    const std::vector<Case> cases = {
        {'0', '0', true, 0x00}, {'F', 'F', true, 0xFF}, {'A', '0', true, 0xA0},  {'9', 'F', true, 0x9F},
        {'3', 'A', true, 0x3A}, {'a', '0', false, 0},   {'0', 'a', false, 0},    {'G', '0', false, 0},
        {'0', 'G', false, 0},   {' ', '0', false, 0},   {'\0', '0', false, 0},   {'0', '\0', false, 0},
        {'\n', '0', false, 0},  {'0', '\r', false, 0},  {'\x80', '0', false, 0}, {'0', '\xff', false, 0},
        {':', '0', false, 0},   {'/', '0', false, 0},   {'@', '0', false, 0},
    };
    for (const Case& c : cases) {
        // Starts with a value that no accepted case expects, so a call that returns true without
        // writing the byte is noticed. After a refusal the byte is not checked.
        std::uint8_t byte = 0x5A;
        EXPECT_EQ(HexPairToByte(c.high, c.low, byte), c.ok) << c.high << c.low;
        if (c.ok) {
            EXPECT_EQ(byte, c.byte) << c.high << c.low;
        }
    }
}

// ---------------------------------------------------------------- ESC line packets

TEST(BuildEscPacket, TurnsValidLinesIntoPacketsAndRejectsTheRest)
{
    struct Case {
        std::string line;
        bool ok;
        Bytes packet;
    };
    // The longest line allowed: a colon and 254 digits make 255 characters and a packet of 1 + 127
    // = 128 bytes.
    const std::string longest = ":" + Repeat("AB", 127);  // 255 characters
    Bytes longestPacket(128, 0xAB);
    // 0x3A is the colon itself, which is sent as the packet's first byte; only the digits after it
    // are decoded in pairs.
    longestPacket[0] = 0x3A;
    // A valid line has a leading colon, then an even number of upper-case digits, possibly none.
    // That makes its length odd, and the length may not exceed 255. A CR left on the line is
    // refused like any other character that is not a digit.
    const std::vector<Case> cases = {
        {":0A1B", true, {0x3A, 0x0A, 0x1B}},
        {":", true, {0x3A}},
        {":00000001FF", true, {0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF}},
        {longest, true, longestPacket},
        {":0a1b", false, {}},
        {":0A1", false, {}},
        {"0A1B", false, {}},
        {"", false, {}},
        {":0A 1B", false, {}},
        {":0A1B\r", false, {}},
        {"::0", false, {}},
        {":" + Repeat("AB", 127) + "C", false, {}},  // 256 characters
        {":" + Repeat("AB", 128), false, {}},        // 257 characters, all valid digits
        {":" + Repeat("AB", 1000), false, {}},
    };
    for (const Case& c : cases) {
        // Old content must not survive either way: success replaces it and a refusal leaves the
        // packet empty.
        Bytes packet = {1, 2, 3};
        EXPECT_EQ(BuildEscPacket(c.line, packet), c.ok) << c.line.size() << " " << c.line.substr(0, 16);
        EXPECT_EQ(packet, c.packet) << c.line.substr(0, 16);
        if (c.ok) {
            // Holds for valid lines because their length is odd: ":0A1B" has 5 characters and
            // gives (5 + 1) / 2 = 3 bytes.
            EXPECT_EQ(packet.size(), (c.line.size() + 1) / 2);
        }
    }
}

// ---------------------------------------------------------------- ESC totals and plans

namespace {

using Cause = UpdateFileRefusal::Cause;
using Where = UpdateFileRefusal::Detail::Where;

// How a plan ended: Ok (no refusal), or its refusal's cause, where and position.
struct PlanOutcome {
    bool ok;
    Cause cause;
    Where where;
    std::uint64_t position;
};
// The fields after the first are only fillers here, since ExpectOutcome returns before it compares
// them.
constexpr PlanOutcome kOk{true, Cause::Format, Where::WholeFile, 0};
constexpr PlanOutcome kEmpty{false, Cause::Empty, Where::WholeFile, 0};
constexpr PlanOutcome kFormatOfFile{false, Cause::Format, Where::WholeFile, 0};
// Lines are counted from 1, and empty lines count too.
constexpr PlanOutcome BadLine(std::uint64_t line)
{
    return {false, Cause::Format, Where::Line, line};
}
// The offset is that of the record's first length byte in the decoded image, counted from 0, not a
// position in the hexadecimal text.
constexpr PlanOutcome RecordTooLong(std::uint64_t offset)
{
    return {false, Cause::Format, Where::Record, offset};
}
// Differs from RecordTooLong in its cause: here the length is allowed but the image ends too
// early.
constexpr PlanOutcome RecordPastTheEnd(std::uint64_t offset)
{
    return {false, Cause::Count, Where::Record, offset};
}

void ExpectOutcome(const PacketPlan& plan, const PlanOutcome& expected)
{
    // The assertion must come first, because the checks below read a refusal that exists only in a
    // refused plan. It leaves just this function, so callers ask plan.Ok() again before they use
    // the plan's contents.
    ASSERT_EQ(plan.Ok(), expected.ok) << (plan.refusal ? plan.refusal->detail.reason : "no refusal");
    if (expected.ok) return;
    EXPECT_EQ(plan.refusal->cause, expected.cause);
    EXPECT_EQ(plan.refusal->detail.where, expected.where);
    EXPECT_EQ(plan.refusal->detail.position, expected.position);
}

}  // namespace

struct EscFileCase {
    const char* name;
    std::string bytes;
    // What the counting function returns, which is also defined for files that the plan refuses.
    std::uint64_t total;
    PlanOutcome outcome;
};

TEST(EscUpdateFile, TotalsAndChecksWholeFiles)
{
    const std::string line5 = ":0A1B";
    const std::string line41 = ":" + Repeat("0123456789", 4);
    // Each line adds (n + 1) / 2, rounded down, valid or not: lines of 5, 41 and 1 characters give
    // 3 + 21 + 1 = 25, and "abcd" adds 2. An empty line adds 0. It is refused by its number when
    // other lines have content, but a file of nothing but line ends is refused as empty.
    const std::vector<EscFileCase> cases = {
        {"one line with CR LF", line5 + "\r\n", 3, kOk},
        {"lines of 5, 41 and 1 characters", line5 + "\r\n" + line41 + "\r\n:\r\n", 25, kOk},
        {"no final line end", line5, 3, kOk},
        {"lone colon only", ":", 1, kOk},
        {":10, a colon and an empty line", ":10\r\n:\r\n\r\n", 3, BadLine(3)},
        {"empty file", "", 0, kEmpty},
        {"only line ends", "\r\n\r\n\n\r\n", 0, kEmpty},
        {"invalid lines still count", "abcd\r\n" + line5 + "\r\n", 5, BadLine(1)},
        {"lower-case digit on line 2", line5 + "\r\n:0a\r\n", 5, BadLine(2)},
        {"lone CR makes an even line", line5 + "\r\r\n", 3, BadLine(1)},
        {"line of 255 characters", ":" + Repeat("AB", 127) + "\r\n", 128, kOk},
        {"line of 256 characters", ":" + Repeat("AB", 127) + "C\r\n", 128, BadLine(1)},
        {"line of 257 valid digits", line5 + "\r\n:" + Repeat("AB", 128) + "\r\n", 132, BadLine(2)},
        {"line of 100001 characters", ":" + Repeat("AB", 50000) + "\r\n", 50001, BadLine(1)},
    };
    for (const EscFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting and planning are separate passes over the text. The count checks no digits, so
        // the two totals are compared only when the plan accepts the file.
        EXPECT_EQ(CountEscUpdateBytesOfText(c.bytes), c.total);
        const PacketPlan plan = PlanEscLines(c.bytes);
        ExpectOutcome(plan, c.outcome);
        if (plan.Ok()) {
            EXPECT_EQ(plan.total, c.total);
            EXPECT_EQ(plan.bytes.size(), c.total);  // every line's packet is (n + 1) / 2 bytes
        }
    }
}

// ---------------------------------------------------------------- card images and their records

namespace {

// Writes the high half of each byte first and in upper case, the only form the card decoder
// accepts.
std::string HexText(const Bytes& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

}  // namespace

struct CardDecodeCase {
    const char* name;
    std::string bytes;
    PlanOutcome outcome;
    Bytes image;  // Ok: the decoded image, whose records are the packets
};

// A decoding problem is refused for the whole file; a record's problem names its offset, so
// it shows that the file decoded.
TEST(CardUpdateFile, DecodesHexStreams)
{
    // One whole record: a length of two bytes, high byte first, here 3, and then that many data
    // bytes.
    const Bytes five = {0x00, 0x03, 0xAA, 0xBB, 0xCC};
    // After the digits one line end may follow, not two, and none may stand between them. An odd
    // digit at the end is dropped: "0003AABBCC0" has 11 characters and still gives five bytes.
    const std::vector<CardDecodeCase> cases = {
        {"ten digits", "0003AABBCC", kOk, five},
        {"then one LF", "0003AABBCC\n", kOk, five},
        {"then one CR LF", "0003AABBCC\r\n", kOk, five},
        {"then two LFs", "0003AABBCC\n\n", kFormatOfFile, {}},
        {"then two CR LFs", "0003AABBCC\r\n\r\n", kFormatOfFile, {}},
        {"a single character left over", "0003AABBCC0", kOk, five},
        {"a line end inside a pair", "00\n03", kFormatOfFile, {}},
        {"a lower-case digit", "0003aaBBCC", kFormatOfFile, {}},
        {"a colon", ":0003", kFormatOfFile, {}},
        {"no digits", "", kEmpty, {}},
        {"a lone line end", "\n", kEmpty, {}},
        {"two records", "0003AABBCC0001DD", kOk, {0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}},
    };
    for (const CardDecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PacketPlan plan = PlanCardRecords(c.bytes);
        ExpectOutcome(plan, c.outcome);
        // Compared for refused files as well: a refused plan must hold no bytes, even if part of
        // the text could be decoded.
        EXPECT_EQ(plan.bytes, c.image);
        if (plan.Ok()) {
            EXPECT_EQ(plan.total, c.image.size());
        }
    }
}

TEST(CardUpdateFile, LimitsTheImageTo131072Bytes)
{
    // 514 records of 255 bytes and one empty record: 131072 bytes exactly.
    const std::string longest = "00FD" + Repeat("11", 253);
    // 514 * 255 = 131070, and the empty record's two length bytes fill the image to the last byte.
    const std::string full = Repeat(longest, 514) + "0000";
    ASSERT_EQ(full.size(), 2 * kMaxCardImageSize);
    const PacketPlan plan = PlanCardRecords(full + "\r\n");
    ExpectOutcome(plan, kOk);
    EXPECT_EQ(plan.bytes.size(), kMaxCardImageSize);
    EXPECT_EQ(plan.sizes.size(), 515u);
    // One more pair makes 131073 bytes. The refusal is for the whole file, although the records
    // before it are all good.
    ExpectOutcome(PlanCardRecords(full + "5A"), kFormatOfFile);
    // Digits past the limit are refused as such, before any record is looked at.
    ExpectOutcome(PlanCardRecords(Repeat("5A", kMaxCardImageSize + 1)), kFormatOfFile);
    // At exactly the limit decoding succeeds and the records are examined. The first length reads
    // 0x5A5A = 23130, far above 253, so the refusal now names offset 0.
    ExpectOutcome(PlanCardRecords(Repeat("5A", kMaxCardImageSize)), RecordTooLong(0));
}

TEST(CardUpdateFile, RecordsMustCoverTheImageExactly)
{
    struct Case {
        const char* name;
        Bytes image;
        PlanOutcome outcome;
        std::size_t records;  // Ok: the packets
    };
    // The two length bytes belong to the packet, so 253 data bytes make 255, the largest packet
    // allowed.
    Bytes longest = {0x00, 0xFD};  // L = 253, packet of 255 bytes
    longest.resize(255, 0x11);
    Bytes tooLong = {0x00, 0xFE};  // L = 254, packet of 256 bytes
    tooLong.resize(256, 0x22);
    // Shows that the high length byte counts. With the low byte alone this would be an empty
    // record, and the trouble would be reported at offset 2 instead of 0.
    Bytes huge = {0x01, 0x00};  // L = 256
    huge.resize(258, 0x33);
    // The good record takes up 2 + 1 = 3 bytes, so the one refused starts at offset 3.
    Bytes afterGood = {0x00, 0x01, 0xDD};
    afterGood.insert(afterGood.end(), tooLong.begin(), tooLong.end());
    // Records are walked from offset 0, each starting where the last one ended. In "second record
    // runs past the end" a single byte is left at offset 5, not even a whole length. In "first
    // record runs past the end" 2 + 5 = 7 bytes are needed and 3 are there. The records that are
    // too long are complete, so only their length can be the reason.
    const std::vector<Case> cases = {
        {"one record", {0x00, 0x03, 0xAA, 0xBB, 0xCC}, kOk, 1},
        {"two records", {0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}, kOk, 2},
        {"empty image", {}, kEmpty, 0},
        {"empty record", {0x00, 0x00}, kOk, 1},
        {"record of 255 bytes", longest, kOk, 1},
        {"second record runs past the end", {0x00, 0x03, 0x0A, 0x0B, 0x0C, 0x00}, RecordPastTheEnd(5), 0},
        {"first record runs past the end", {0x00, 0x05, 0xAA}, RecordPastTheEnd(0), 0},
        {"a single byte", {0x00}, RecordPastTheEnd(0), 0},
        {"record of 256 bytes", tooLong, RecordTooLong(0), 0},
        {"record of 258 bytes", huge, RecordTooLong(0), 0},
        {"too long after a good one", afterGood, RecordTooLong(3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PacketPlan plan = PlanCardRecords(HexText(c.image));
        ExpectOutcome(plan, c.outcome);
        if (plan.Ok()) {
            EXPECT_EQ(plan.sizes.size(), c.records);
            EXPECT_EQ(plan.bytes, c.image);
        }
    }
}

// ---------------------------------------------------------------- percentage

TEST(FormatPercent, NeverOverflows)
{
    struct Case {
        std::uint64_t sent, total;
        const char* text;
    };
    // The result is rounded down, so 5 of 8, or 62.5, gives 62% and 100% appears only when all is
    // sent. A total of 0 counts as finished and must not divide by zero. 42949673 * 100 is
    // 4294967300, four more than 2^32, and near UINT64_MAX the product would wrap even in 64 bits.
    const std::vector<Case> cases = {
        {0, 25, "0%"},
        {3, 25, "12%"},
        {24, 25, "96%"},
        {25, 25, "100%"},
        {5, 8, "62%"},
        {8, 8, "100%"},
        {50000000, 100000000, "50%"},  // 5e9 would wrap in 32 bits
        {42949673, 42949673, "100%"},  // just past 2^32 / 100
        {std::uint64_t{1} << 40, std::uint64_t{1} << 41, "50%"},
        {UINT64_MAX / 2, UINT64_MAX, "49%"},
        {UINT64_MAX, UINT64_MAX, "100%"},
        {0, 0, "100%"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPercent(c.sent, c.total), c.text) << c.sent << "/" << c.total;
}
