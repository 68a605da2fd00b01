// The text reading rules, the ESC line packets and totals, the card image and its records,
// and the progress percentage.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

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
    ASSERT_TRUE(reader.ReadLine(line, length, 8));
    EXPECT_EQ(length, 100000u);
    EXPECT_EQ(line, "01234567");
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
    const std::vector<Case> cases = {
        {'0', '0', true, 0x00}, {'F', 'F', true, 0xFF}, {'A', '0', true, 0xA0},  {'9', 'F', true, 0x9F},
        {'3', 'A', true, 0x3A}, {'a', '0', false, 0},   {'0', 'a', false, 0},    {'G', '0', false, 0},
        {'0', 'G', false, 0},   {' ', '0', false, 0},   {'\0', '0', false, 0},   {'0', '\0', false, 0},
        {'\n', '0', false, 0},  {'0', '\r', false, 0},  {'\x80', '0', false, 0}, {'0', '\xff', false, 0},
        {':', '0', false, 0},   {'/', '0', false, 0},   {'@', '0', false, 0},
    };
    for (const Case& c : cases) {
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
    const std::string longest = ":" + Repeat("AB", 127);  // 255 characters
    Bytes longestPacket(128, 0xAB);
    longestPacket[0] = 0x3A;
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
        Bytes packet = {1, 2, 3};
        EXPECT_EQ(BuildEscPacket(c.line, packet), c.ok) << c.line.size() << " " << c.line.substr(0, 16);
        EXPECT_EQ(packet, c.packet) << c.line.substr(0, 16);
        if (c.ok) {
            EXPECT_EQ(packet.size(), (c.line.size() + 1) / 2);
        }
    }
}

// ---------------------------------------------------------------- ESC totals and checks

struct EscFileCase {
    const char* name;
    std::string bytes;
    std::uint64_t total;
    EscFileStatus status;
    std::uint64_t badLine;
};

TEST(EscUpdateFile, TotalsAndChecksWholeFiles)
{
    const std::string line5 = ":0A1B";
    const std::string line41 = ":" + Repeat("0123456789", 4);
    const std::vector<EscFileCase> cases = {
        {"one line with CR LF", line5 + "\r\n", 3, EscFileStatus::Ok, 0},
        {"lines of 5, 41 and 1 characters", line5 + "\r\n" + line41 + "\r\n:\r\n", 25, EscFileStatus::Ok, 0},
        {"no final line end", line5, 3, EscFileStatus::Ok, 0},
        {"lone colon only", ":", 1, EscFileStatus::Ok, 0},
        {":10, a colon and an empty line", ":10\r\n:\r\n\r\n", 3, EscFileStatus::FormatError, 3},
        {"empty file", "", 0, EscFileStatus::Empty, 0},
        {"only line ends", "\r\n\r\n\n\r\n", 0, EscFileStatus::Empty, 0},
        {"invalid lines still count", "abcd\r\n" + line5 + "\r\n", 5, EscFileStatus::FormatError, 1},
        {"lower-case digit on line 2", line5 + "\r\n:0a\r\n", 5, EscFileStatus::FormatError, 2},
        {"lone CR makes an even line", line5 + "\r\r\n", 3, EscFileStatus::FormatError, 1},
        {"line of 255 characters", ":" + Repeat("AB", 127) + "\r\n", 128, EscFileStatus::Ok, 0},
        {"line of 256 characters", ":" + Repeat("AB", 127) + "C\r\n", 128, EscFileStatus::FormatError, 1},
        {"line of 257 valid digits", line5 + "\r\n:" + Repeat("AB", 128) + "\r\n", 132, EscFileStatus::FormatError, 2},
        {"line of 100001 characters", ":" + Repeat("AB", 50000) + "\r\n", 50001, EscFileStatus::FormatError, 1},
    };
    for (const EscFileCase& c : cases) {
        EXPECT_EQ(CountEscUpdateBytesOfText(c.bytes), c.total) << c.name;
        const EscFileCheck check = CheckEscUpdateText(c.bytes);
        EXPECT_EQ(check.status, c.status) << c.name;
        EXPECT_EQ(check.total, c.total) << c.name;
        EXPECT_EQ(check.badLineNumber, c.badLine) << c.name;
    }
}

// ---------------------------------------------------------------- card images

struct CardDecodeCase {
    const char* name;
    std::string bytes;
    CardDecodeStatus status;
    Bytes image;
};

TEST(DecodeCardImage, DecodesHexStreams)
{
    const Bytes five = {0x00, 0x03, 0xAA, 0xBB, 0xCC};
    const std::vector<CardDecodeCase> cases = {
        {"ten digits", "0003AABBCC", CardDecodeStatus::Ok, five},
        {"then one LF", "0003AABBCC\n", CardDecodeStatus::Ok, five},
        {"then one CR LF", "0003AABBCC\r\n", CardDecodeStatus::Ok, five},
        {"then two LFs", "0003AABBCC\n\n", CardDecodeStatus::FormatError, five},
        {"then two CR LFs", "0003AABBCC\r\n\r\n", CardDecodeStatus::FormatError, five},
        {"a single character left over", "0003AABBCC0", CardDecodeStatus::Ok, five},
        {"a line end inside a pair", "00\n03", CardDecodeStatus::FormatError, {0x00}},
        {"a lower-case digit", "0003aaBBCC", CardDecodeStatus::FormatError, {0x00, 0x03}},
        {"a colon", ":0003", CardDecodeStatus::FormatError, {}},
        {"no digits", "", CardDecodeStatus::Ok, {}},
        {"a lone line end", "\n", CardDecodeStatus::Ok, {}},
        {"two records", "0003AABBCC0001DD", CardDecodeStatus::Ok, {0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}},
    };
    for (const CardDecodeCase& c : cases) {
        Bytes image = {9, 9};
        EXPECT_EQ(DecodeCardImageText(c.bytes, image), c.status) << c.name;
        EXPECT_EQ(image, c.image) << c.name;
    }
}

TEST(DecodeCardImage, LimitsTheImageTo131072Bytes)
{
    Bytes image;
    const std::string full = Repeat("5A", kMaxCardImageSize);
    EXPECT_EQ(DecodeCardImageText(full + "\r\n", image), CardDecodeStatus::Ok);
    EXPECT_EQ(image.size(), kMaxCardImageSize);
    EXPECT_EQ(DecodeCardImageText(full + "5A", image), CardDecodeStatus::FormatError);
    EXPECT_LE(image.size(), kMaxCardImageSize);
}

TEST(CheckCardRecords, RecordsMustCoverTheImageExactly)
{
    struct Case {
        const char* name;
        Bytes image;
        CardRecordStatus status;
        std::size_t records;
        std::size_t badOffset;
    };
    Bytes longest = {0x00, 0xFD};  // L = 253, packet of 255 bytes
    longest.resize(255, 0x11);
    Bytes tooLong = {0x00, 0xFE};  // L = 254, packet of 256 bytes
    tooLong.resize(256, 0x22);
    Bytes huge = {0x01, 0x00};  // L = 256
    huge.resize(258, 0x33);
    Bytes afterGood = {0x00, 0x01, 0xDD};
    afterGood.insert(afterGood.end(), tooLong.begin(), tooLong.end());
    const std::vector<Case> cases = {
        {"one record", {0x00, 0x03, 0xAA, 0xBB, 0xCC}, CardRecordStatus::Ok, 1, 0},
        {"two records", {0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}, CardRecordStatus::Ok, 2, 0},
        {"empty image", {}, CardRecordStatus::Ok, 0, 0},
        {"empty record", {0x00, 0x00}, CardRecordStatus::Ok, 1, 0},
        {"record of 255 bytes", longest, CardRecordStatus::Ok, 1, 0},
        {"second record runs past the end",
         {0x00, 0x03, 0x0A, 0x0B, 0x0C, 0x00},
         CardRecordStatus::CountMismatch,
         1,
         5},
        {"first record runs past the end", {0x00, 0x05, 0xAA}, CardRecordStatus::CountMismatch, 0, 0},
        {"a single byte", {0x00}, CardRecordStatus::CountMismatch, 0, 0},
        {"record of 256 bytes", tooLong, CardRecordStatus::RecordTooLong, 0, 0},
        {"record of 258 bytes", huge, CardRecordStatus::RecordTooLong, 0, 0},
        {"too long after a good one", afterGood, CardRecordStatus::RecordTooLong, 1, 3},
    };
    for (const Case& c : cases) {
        const CardRecordCheck check = CheckCardRecords(c.image);
        EXPECT_EQ(check.status, c.status) << c.name;
        EXPECT_EQ(check.records, c.records) << c.name;
        EXPECT_EQ(check.badOffset, c.badOffset) << c.name;
    }
}

// ---------------------------------------------------------------- percentage

TEST(FormatPercent, NeverOverflows)
{
    struct Case {
        std::uint64_t sent, total;
        const char* text;
    };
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
