#include "firmware/FirmwareFormats.h"

#include <cinttypes>
#include <utility>

#include "link/Protocol.h"

void TextFileReader::OpenText(std::string text)
{
    text_ = std::move(text);
    next_ = 0;
    open_ = true;
}

void TextFileReader::Close()
{
    text_.clear();
    next_ = 0;
    open_ = false;
}

int TextFileReader::ReadChar()
{
    if (!open_ || next_ >= text_.size()) return EOF;
    const int c = static_cast<unsigned char>(text_[next_++]);
    if (c == '\r' && next_ < text_.size() && text_[next_] == '\n') {
        ++next_;
        return '\n';
    }
    return c;
}

bool TextFileReader::ReadLine(std::string& line, std::uint64_t& length, std::size_t maxKept)
{
    line.clear();
    length = 0;
    if (!open_) return false;
    int c = ReadChar();
    if (c == EOF) return false;  // nothing after the last line end: no further line
    while (c != EOF && c != '\n') {
        if (line.size() < maxKept) line.push_back(static_cast<char>(c));
        ++length;
        c = ReadChar();
    }
    return true;
}

bool TextFileReader::ReadLine(std::string& line)
{
    std::uint64_t length = 0;
    return ReadLine(line, length);
}

namespace {

bool HexDigitValue(char c, std::uint8_t& value)
{
    if (c >= '0' && c <= '9') {
        value = static_cast<std::uint8_t>(c - '0');
        return true;
    }
    if (c >= 'A' && c <= 'F') {
        value = static_cast<std::uint8_t>(c - 'A' + 10);
        return true;
    }
    return false;
}

}  // namespace

bool HexPairToByte(char high, char low, std::uint8_t& byte)
{
    std::uint8_t result = 0;
    for (const char c : {high, low}) {
        std::uint8_t value = 0;
        if (!HexDigitValue(c, value)) return false;
        result = static_cast<std::uint8_t>((result << 4) + value);
    }
    byte = result;
    return true;
}

bool BuildEscPacket(std::string_view line, std::vector<std::uint8_t>& packet)
{
    packet.clear();
    const std::size_t n = line.size();
    if (n == 0 || line[0] != ':' || n > kMaxEscLineLength || n % 2 == 0) return false;
    packet.reserve((n + 1) / 2);
    packet.push_back(Protocol::kEscPacketStart);
    for (std::size_t i = 1; i + 1 < n; i += 2) {
        std::uint8_t byte = 0;
        if (!HexPairToByte(line[i], line[i + 1], byte)) {
            packet.clear();
            return false;
        }
        packet.push_back(byte);
    }
    return true;
}

std::uint64_t CountEscUpdateBytesOfText(std::string_view text)
{
    TextFileReader reader;
    reader.OpenText(std::string(text));
    std::uint64_t total = 0;
    std::string line;
    std::uint64_t length = 0;
    while (reader.ReadLine(line, length, 0)) total += (length + 1) / 2;
    return total;
}

EscFileCheck CheckEscUpdateText(std::string_view text)
{
    EscFileCheck check;
    TextFileReader reader;
    reader.OpenText(std::string(text));
    std::string line;
    std::uint64_t length = 0;
    std::uint64_t number = 0;
    std::vector<std::uint8_t> packet;
    // Keep one character more than a line may hold, so an over-long line is seen as such.
    while (reader.ReadLine(line, length, kMaxEscLineLength + 1)) {
        ++number;
        check.total += (length + 1) / 2;
        if (check.badLineNumber != 0) continue;
        if (length > kMaxEscLineLength || !BuildEscPacket(line, packet)) {
            check.badLineNumber = number;
        } else {
            check.packets.push_back(packet);
        }
    }
    if (check.total == 0) {
        check.status = EscFileStatus::Empty;
        check.badLineNumber = 0;
        check.packets.clear();
    } else if (check.badLineNumber != 0) {
        check.status = EscFileStatus::FormatError;
        check.packets.clear();
    } else {
        check.status = EscFileStatus::Ok;
    }
    return check;
}

CardDecodeStatus DecodeCardImageText(std::string_view text, std::vector<std::uint8_t>& image)
{
    image.clear();
    TextFileReader reader;
    reader.OpenText(std::string(text));
    for (;;) {
        const int high = reader.ReadChar();
        if (high == EOF) break;
        const int low = reader.ReadChar();
        if (low == EOF) break;  // a single character left over is ignored
        std::uint8_t byte = 0;
        if (!HexPairToByte(static_cast<char>(high), static_cast<char>(low), byte)) {
            return CardDecodeStatus::FormatError;
        }
        if (image.size() >= kMaxCardImageSize) return CardDecodeStatus::FormatError;
        image.push_back(byte);
    }
    return CardDecodeStatus::Ok;
}

CardRecordCheck CheckCardRecords(const std::vector<std::uint8_t>& image)
{
    CardRecordCheck check;
    const std::size_t total = image.size();
    std::size_t offset = 0;
    while (offset < total) {
        check.badOffset = offset;
        if (total - offset < 2) {
            check.status = CardRecordStatus::CountMismatch;
            return check;
        }
        const std::size_t length = static_cast<std::size_t>(image[offset]) * 256 + image[offset + 1];
        const std::size_t packet = length + 2;
        if (packet > kMaxCardPacketLength) {
            check.status = CardRecordStatus::RecordTooLong;
            return check;
        }
        if (packet > total - offset) {
            check.status = CardRecordStatus::CountMismatch;
            return check;
        }
        offset += packet;
        ++check.records;
    }
    check.badOffset = 0;
    check.status = CardRecordStatus::Ok;
    return check;
}

std::string FormatPercent(std::uint64_t sent, std::uint64_t total)
{
    // sent * 100 fits in 64 bits up to 2^64 / 100 bytes, far beyond any real file; past
    // that both counts are scaled down alike first, so the product can never wrap around.
    std::uint64_t percent = 100;
    if (total != 0) {
        if (sent <= UINT64_MAX / 100) {
            percent = sent * 100 / total;
        } else {
            const std::uint64_t scale = sent / (UINT64_MAX / 100) + 1;
            const std::uint64_t scaledTotal = total / scale;
            percent = (sent / scale) * 100 / (scaledTotal == 0 ? 1 : scaledTotal);
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64 "%%", percent);
    return text;
}
