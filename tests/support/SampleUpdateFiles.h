#pragma once
// A small ESC update file that is sound Intel HEX, shared by the tests that send, check or
// trace one, and the text helpers to write it.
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
