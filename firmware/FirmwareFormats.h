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

#include "firmware/PacketPlan.h"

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

// The packets of each kind of file, checked whole before anything is sent
// (firmware/PacketPlan.h). Both refuse a file that begins with a UTF-8 byte-order mark as a
// format error, naming the mark.
//
// ESC: one packet per line. An empty byte total (no characters, or only line ends) is
// refused as empty, which wins over a bad line; otherwise the first line that is not a
// valid packet of at most 255 characters is refused by its number. The total is the byte
// total CountEscUpdateBytesOfText gives.
PacketPlan PlanEscLines(std::string_view fileBytes);
// Program card: the file is decoded into its image (a single character left at the end,
// such as one final line end, is ignored); a pair that is not two hexadecimal digits, or an
// image over 131072 bytes, is refused for the whole file, an image of no bytes as empty.
// Its records are then walked from offset 0: a record whose L + 2 exceeds 255 (the transfer
// count is one byte wide) is refused as a format error, and one that runs past the end of
// the image as a count error, each by its offset. The total is the image's size.
PacketPlan PlanCardRecords(std::string_view fileBytes);

// The progress text "%d%%" of sent * 100 / total, computed in 64 bits so that no file size
// can overflow it. A total of 0 gives "100%".
std::string FormatPercent(std::uint64_t sent, std::uint64_t total);
