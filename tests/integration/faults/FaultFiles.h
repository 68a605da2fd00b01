#pragma once
// Synthetic update files for the fault cases: an ESC file of Intel HEX lines and a
// program card file of length-prefixed records, with random contents from the case's
// generator.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "support/PlanPackets.h"

inline std::string HexText(const std::vector<std::uint8_t>& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

// `lines` data records of `perLine` bytes from address 0, then the end record; CR LF line ends.
inline std::string EscHexFile(std::mt19937_64& random, int lines, int perLine = 16)
{
    std::string text;
    for (int i = 0; i < lines; ++i) {
        const unsigned address = static_cast<unsigned>(i * perLine);
        std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(perLine), static_cast<std::uint8_t>(address >> 8),
                                            static_cast<std::uint8_t>(address & 0xFF), 0x00};
        for (int j = 0; j < perLine; ++j) record.push_back(static_cast<std::uint8_t>(random() & 0xFF));
        std::uint8_t sum = 0;
        for (std::uint8_t b : record) sum = static_cast<std::uint8_t>(sum + b);
        record.push_back(static_cast<std::uint8_t>(0x100 - sum));
        text += ":" + HexText(record) + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

// `records` records of 1 to `maxLength` data bytes each, as the file's digit stream.
inline std::string CardFile(std::mt19937_64& random, int records, int maxLength = 60)
{
    std::vector<std::uint8_t> image;
    for (int i = 0; i < records; ++i) {
        const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(maxLength));
        image.push_back(0);
        image.push_back(static_cast<std::uint8_t>(length));
        for (int j = 0; j < length; ++j) image.push_back(static_cast<std::uint8_t>(random() & 0xFF));
    }
    return HexText(image);
}

using FilePacket = std::vector<std::uint8_t>;

// The packets an update sends for a file: an ESC file's line packets, a card file's records.
inline std::vector<FilePacket> FilePackets(bool card, const std::string& file)
{
    return PacketsOf(card ? PlanCardRecords(file) : PlanEscLines(file));
}

// The packets a device accepted, with the repeats of one packet that retries make folded
// into one: what was written into it, in order.
inline std::vector<FilePacket> Folded(const std::vector<FilePacket>& packets)
{
    std::vector<FilePacket> folded;
    for (const FilePacket& p : packets) {
        if (folded.empty() || folded.back() != p) folded.push_back(p);
    }
    return folded;
}
