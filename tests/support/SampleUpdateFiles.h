#pragma once
// A small ESC update file that is sound Intel HEX, shared by the tests that send, check or
// trace one, and the text helpers to write it.
#include <cstdio>
#include <string>
#include <vector>

// Lines joined with CR LF after each, as update files are saved.
inline std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// An extended-address record, two data records and the end-of-file record: 4 packets of
// 8, 22, 22 and 6 bytes.
inline const std::vector<std::string> kEscLines = {
    ":020000040000FA",
    ":10000000BA011217E0F578C2AC2C6E4B10A1D04AA1",
    ":10001000C0FFEE0012345678DEADBEEF0011223381",
    ":00000001FF",
};

// The second line of kEscLines with one data digit changed: its checksum no longer matches.
inline const std::string kFlipped = ":10000000BA011217E0F578C2AC2C6E4B10A1D04BA1";

// A sound Intel HEX ESC update file of `lines` data lines of 16 bytes from address 0 and the
// end-of-file record, CR LF ends: `lines` + 1 packets, for a transfer of some length.
inline std::string EscFileOfLines(int lines)
{
    std::string text;
    char line[64];
    for (int i = 0; i < lines; ++i) {
        const unsigned address = static_cast<unsigned>(i * 16);
        std::snprintf(line, sizeof line, ":10%04X00", address);
        std::string record = line;
        unsigned sum = 0x10 + (address >> 8) + (address & 0xFF);
        for (int j = 0; j < 16; ++j) {
            const unsigned byte = static_cast<unsigned>((i * 31 + j * 7) & 0xFF);
            std::snprintf(line, sizeof line, "%02X", byte);
            record += line;
            sum += byte;
        }
        std::snprintf(line, sizeof line, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
        text += record + line + "\r\n";
    }
    return text + ":00000001FF\r\n";
}
