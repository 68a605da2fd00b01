#pragma once
// The two update file formats and the text reading rules they share.
//
// Text reading: every byte is one character; a CR LF pair reads as one line end (LF),
// a lone CR is an ordinary character; the end of the file ends the last line whether or
// not it has a line end; a line end directly followed by the end of the file gives no
// further empty line, but two line ends in a row give an empty line between them.
//
// ESC update file (".mmc"): one packet per line. A line is ":" followed by pairs of
// upper-case hexadecimal digits and becomes the packet Protocol::kEscPacketStart (0x3A)
// + the pairs' bytes, that is
// (n + 1) / 2 bytes for a line of n characters. At most 255 characters per line.
//
// Program card update file (".xup"): a stream of hexadecimal digit pairs forming the card
// image (at most 131072 bytes), which is a run of records: two length bytes (L, high byte
// first) and L data bytes. A record is sent as one packet of L + 2 <= 255 bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxEscLineLength = 255;     // characters per ESC line
inline constexpr std::size_t kMaxEscPacketLength = 128;   // 0x3A and 127 data bytes
inline constexpr std::size_t kMaxCardImageSize = 131072;  // bytes of a decoded card image
inline constexpr std::size_t kMaxCardPacketLength = 255;  // L + 2 of one record
// The largest update file read at all (either kind). A full card image is 262144 digits;
// an ESC line carries at most 127 bytes in 255 characters, so 4 MiB holds far more
// firmware than either device has room for. A larger file is refused unread.
inline constexpr std::size_t kMaxUpdateFileBytes = 4u << 20;

// Reads 8-bit text by the text reading rules above, from a file's bytes already read
// (platform/RegularFile.h), so what is read cannot change under the reader.
class TextFileReader {
public:
    TextFileReader() = default;

    // Reads `text`, a file's bytes.
    void OpenText(std::string text);
    void Close();
    bool IsOpen() const { return open_; }

    // The next character, with CR LF read as a single LF; EOF at the end of the file.
    int ReadChar();
    // The next line without its line end; false when no line is left. `length` receives
    // the line's full length; `line` keeps at most `maxKept` of its first characters, so
    // a huge line never has to be held in memory by a caller that only measures it.
    bool ReadLine(std::string& line, std::uint64_t& length, std::size_t maxKept = SIZE_MAX);
    bool ReadLine(std::string& line);

private:
    std::string text_;
    std::size_t next_ = 0;
    bool open_ = false;
};

// Two upper-case hexadecimal digits ("0"-"9", "A"-"F"), high digit first, to one byte.
// Any other character (lower case, NUL, line end, space, bytes of 0x80 and above) fails.
bool HexPairToByte(char high, char low, std::uint8_t& byte);

// The packet of one ESC line: 0x3A followed by the line's data bytes. False when the line
// is empty, does not start with ":", has an even length, holds a character that is not an
// upper-case hexadecimal digit, or is longer than 255 characters. On false `packet` is empty.
bool BuildEscPacket(std::string_view line, std::vector<std::uint8_t>& packet);

// The byte total of an ESC file: the sum of (n + 1) / 2 over every line, valid or not.
std::uint64_t CountEscUpdateBytesOfText(std::string_view text);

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

// Measures and checks a whole ESC file before anything is sent. An empty total wins over
// a format error, so a file of only line ends is empty. On Ok the packets to send are the
// ones that were checked.
EscFileCheck CheckEscUpdateText(std::string_view text);

enum class CardDecodeStatus {
    Ok,
    FormatError,  // a pair is not two hexadecimal digits, or the image exceeds 131072 bytes
};

// Decodes a program card file into its image. A single character left at the end (such as
// one final line end) is ignored. On anything but Ok `image` holds what was decoded so far,
// never more than 131072 bytes.
CardDecodeStatus DecodeCardImageText(std::string_view text, std::vector<std::uint8_t>& image);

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

// Walks the records of a card image from offset 0 and checks them all.
CardRecordCheck CheckCardRecords(const std::vector<std::uint8_t>& image);

// The progress text "%d%%" of sent * 100 / total, computed in 64 bits so that no file size
// can overflow it. A total of 0 gives "100%".
std::string FormatPercent(std::uint64_t sent, std::uint64_t total);
