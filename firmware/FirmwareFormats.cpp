#include "firmware/FirmwareFormats.h"

#include <cinttypes>
#include <utility>

#include "firmware/UpdateMessages.h"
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
    // Without the unsigned cast a byte 0xFF could become -1 where char is signed, and be taken for
    // EOF.
    const int c = static_cast<unsigned char>(text_[next_++]);
    // Looks one byte ahead, so a CR that is the very last byte stays '\r', and CR CR LF reads as
    // '\r' then '\n'.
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
        // Counting goes on after `line` is full, so a `maxKept` of 0 still measures the whole
        // line.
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
        // For "3A" the first pass gives 3 and the second 3 * 16 + 10 = 58. `byte` is written only
        // once both digits are valid.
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

namespace {

enum class EscFileStatus {
    Ok,           // every line is a valid packet of at most 255 characters
    Empty,        // the byte total is 0 (no characters, or only line ends)
    FormatError,  // some line is not a valid packet or is too long
};

struct EscFileCheck {
    EscFileStatus status = EscFileStatus::Empty;
    std::uint64_t total = 0;                         // byte total as CountEscUpdateBytesOfText gives it
    std::uint64_t badLineNumber = 0;                 // 1-based number of the first bad line of a FormatError
    std::vector<std::vector<std::uint8_t>> packets;  // Ok: every line's packet, in order
};

enum class CardDecodeStatus {
    Ok,
    FormatError,  // a pair is not two hexadecimal digits, or the image exceeds 131072 bytes
};

enum class CardRecordStatus {
    Ok,             // records of L + 2 <= 255 bytes cover the image exactly
    RecordTooLong,  // a record's L + 2 exceeds 255 (the transfer count is one byte wide)
    CountMismatch,  // the records do not add up to the image size (the last runs past the end)
};

struct CardRecordCheck {
    CardRecordStatus status = CardRecordStatus::Ok;
    std::size_t records = 0;    // whole records before the first problem (all of them on Ok)
    std::size_t badOffset = 0;  // offset of the record with the problem
};

// Measures and checks a whole ESC file. On Ok the packets to send are the ones that were
// checked.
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
        // Past the first bad line only the total still matters, so the loop runs on without
        // building packets and the first number is kept.
        if (check.badLineNumber != 0) continue;
        if (length > kMaxEscLineLength || !BuildEscPacket(line, packet)) {
            check.badLineNumber = number;
        } else {
            check.packets.push_back(packet);
        }
    }
    // An empty line adds 1 / 2 = 0 to the total but fails BuildEscPacket, so a file of line ends
    // alone arrives with badLineNumber 1. Testing the total first reports it as Empty, and the
    // reset drops that number.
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

// Decodes a program card file into its image. On anything but Ok `image` holds what was
// decoded so far, never more than 131072 bytes.
CardDecodeStatus DecodeCardImageText(std::string_view text, std::vector<std::uint8_t>& image)
{
    image.clear();
    TextFileReader reader;
    reader.OpenText(std::string(text));
    // Pairs run straight through the text with no notion of lines. A final CR LF reads as one
    // character and is dropped as a leftover, but two final line ends form a pair and fail.
    for (;;) {
        const int high = reader.ReadChar();
        if (high == EOF) break;
        const int low = reader.ReadChar();
        if (low == EOF) break;  // a single character left over is ignored
        std::uint8_t byte = 0;
        if (!HexPairToByte(static_cast<char>(high), static_cast<char>(low), byte)) {
            return CardDecodeStatus::FormatError;
        }
        // Tested before adding, so an image of exactly kMaxCardImageSize bytes passes and one more
        // pair fails.
        if (image.size() >= kMaxCardImageSize) return CardDecodeStatus::FormatError;
        image.push_back(byte);
    }
    return CardDecodeStatus::Ok;
}

// Walks the records of a card image from offset 0 and checks them all.
CardRecordCheck CheckCardRecords(const std::vector<std::uint8_t>& image)
{
    CardRecordCheck check;
    const std::size_t total = image.size();
    std::size_t offset = 0;
    while (offset < total) {
        // Set ahead of the tests so that each early return already names the start of the record
        // at fault.
        check.badOffset = offset;
        if (total - offset < 2) {
            check.status = CardRecordStatus::CountMismatch;
            return check;
        }
        // Bytes 00 FD give 253, a packet of 255, the longest allowed; 00 FE gives 256 and is
        // refused.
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
        // A packet is at least 2 bytes, so even a record without data moves the walk forward and
        // the loop ends.
        offset += packet;
        ++check.records;
    }
    check.badOffset = 0;
    check.status = CardRecordStatus::Ok;
    return check;
}

using Cause = UpdateFileRefusal::Cause;
using Where = UpdateFileRefusal::Detail::Where;

// The window's message for each cause a plan can find.
const char* MessageOf(Cause cause)
{
    switch (cause) {
    case Cause::Empty: return kFileEmptyText;
    case Cause::Count: return kCountErrorText;
    case Cause::Unreadable: return kReadFileErrorText;
    case Cause::Format:
    case Cause::Damaged: break;
    }
    return kFormatErrorText;
}

PacketPlan Refused(Cause cause, Where where, std::uint64_t position, std::string reason)
{
    PacketPlan plan;
    plan.refusal = UpdateFileRefusal{cause, MessageOf(cause), {where, position, std::move(reason)}};
    return plan;
}

// A byte-order mark is no hexadecimal digit and no ":", so either format refuses it anyway;
// it is named because an editor adds it without the user seeing it.
bool BeginsWithByteOrderMark(std::string_view fileBytes)
{
    return fileBytes.substr(0, 3) == "\xEF\xBB\xBF";
}

PacketPlan ByteOrderMarkRefusal()
{
    return Refused(Cause::Format, Where::WholeFile, 0,
                   "it begins with a UTF-8 byte-order mark (EF BB BF), which an update file may not hold: save it "
                   "again without one");
}

std::string RecordName(std::size_t offset)
{
    return "the record at byte " + std::to_string(offset);
}

}  // namespace

PacketPlan PlanEscLines(std::string_view fileBytes)
{
    if (BeginsWithByteOrderMark(fileBytes)) return ByteOrderMarkRefusal();
    EscFileCheck check = CheckEscUpdateText(fileBytes);
    switch (check.status) {
    case EscFileStatus::Empty: return Refused(Cause::Empty, Where::WholeFile, 0, "no ESC update lines");
    case EscFileStatus::FormatError:
        return Refused(Cause::Format, Where::Line, check.badLineNumber,
                       "line " + std::to_string(check.badLineNumber) +
                           " is not \":\" followed by pairs of upper-case hexadecimal digits (at most 255 characters)");
    case EscFileStatus::Ok: break;
    }
    PacketPlan plan;
    plan.total = check.total;
    for (const std::vector<std::uint8_t>& packet : check.packets) {
        plan.bytes.insert(plan.bytes.end(), packet.begin(), packet.end());
        plan.sizes.push_back(static_cast<std::uint8_t>(packet.size()));
    }
    return plan;
}

PacketPlan PlanCardRecords(std::string_view fileBytes)
{
    if (BeginsWithByteOrderMark(fileBytes)) return ByteOrderMarkRefusal();
    PacketPlan plan;
    if (DecodeCardImageText(fileBytes, plan.bytes) != CardDecodeStatus::Ok) {
        return Refused(Cause::Format, Where::WholeFile, 0,
                       "not pairs of upper-case hexadecimal digits, or an image over " +
                           std::to_string(kMaxCardImageSize) + " bytes");
    }
    // An image without a record would take the card into update mode, write nothing and
    // still end Finished: it is refused as the ESC's empty file is.
    if (plan.bytes.empty()) return Refused(Cause::Empty, Where::WholeFile, 0, "no program card records");
    const CardRecordCheck records = CheckCardRecords(plan.bytes);
    switch (records.status) {
    case CardRecordStatus::RecordTooLong:
        return Refused(Cause::Format, Where::Record, records.badOffset,
                       RecordName(records.badOffset) + " is longer than 255 bytes");
    case CardRecordStatus::CountMismatch:
        return Refused(Cause::Count, Where::Record, records.badOffset,
                       RecordName(records.badOffset) + " runs past the end of the image");
    case CardRecordStatus::Ok: break;
    }
    plan.total = plan.bytes.size();
    // The records were checked: each lies wholly inside the image and is at most 255 bytes.
    for (std::size_t offset = 0; offset < plan.bytes.size();) {
        const std::size_t length = static_cast<std::size_t>(plan.bytes[offset]) * 256 + plan.bytes[offset + 1] + 2;
        plan.sizes.push_back(static_cast<std::uint8_t>(length));
        offset += length;
    }
    return plan;
}

std::string FormatPercent(std::uint64_t sent, std::uint64_t total)
{
    // sent * 100 fits in 64 bits up to 2^64 / 100 bytes, far beyond any real file; past
    // that both counts are scaled down alike first, so the product can never wrap around.
    std::uint64_t percent = 100;
    if (total != 0) {
        if (sent <= UINT64_MAX / 100) {
            // Rounds down: 199 of 200 gives 99, so 100 appears only once everything is sent.
            percent = sent * 100 / total;
        } else {
            // The + 1 keeps sent / scale within UINT64_MAX / 100. A total smaller than the scale
            // would become 0, hence the divisor of 1 below.
            const std::uint64_t scale = sent / (UINT64_MAX / 100) + 1;
            const std::uint64_t scaledTotal = total / scale;
            percent = (sent / scale) * 100 / (scaledTotal == 0 ? 1 : scaledTotal);
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64 "%%", percent);
    return text;
}
