// ESC update files: the input is the file. Checks the byte total, the file check and the
// packet of every line against a plain model of the format.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "fuzz/FuzzSupport.h"
#include "link/Protocol.h"

namespace {

// A valid line: ":" then pairs of upper-case hexadecimal digits, odd length, at most 255.
bool ModelLineValid(std::string_view line)
{
    if (line.empty() || line[0] != ':' || line.size() % 2 == 0 || line.size() > kMaxEscLineLength) return false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (!fuzz::IsUpperHexDigit(line[i])) return false;
    }
    return true;
}

void CheckPacket(std::string_view line)
{
    std::vector<std::uint8_t> packet = {0xEE};  // must be replaced either way
    const bool valid = BuildEscPacket(line, packet);
    FUZZ_CHECK(valid == ModelLineValid(line));
    if (!valid) {
        FUZZ_CHECK(packet.empty());
        return;
    }
    FUZZ_CHECK(line.size() <= kMaxEscLineLength);
    FUZZ_CHECK(packet.size() == (line.size() + 1) / 2);
    FUZZ_CHECK(packet.size() <= kMaxEscPacketLength);
    FUZZ_CHECK(packet[0] == Protocol::kEscPacketStart);
    for (std::size_t k = 1; k < packet.size(); ++k) {
        const char high = line[2 * k - 1];
        const char low = line[2 * k];
        FUZZ_CHECK(packet[k] == fuzz::UpperHexValue(high) * 16 + fuzz::UpperHexValue(low));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> lines = fuzz::SplitLines(bytes);
    std::uint64_t total = 0;
    std::uint64_t firstBad = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        total += (lines[i].size() + 1) / 2;
        if (firstBad == 0 && !ModelLineValid(lines[i])) firstBad = i + 1;
        CheckPacket(lines[i]);
    }

    FUZZ_CHECK(CountEscUpdateBytesOfText(bytes) == total);

    const EscFileCheck check = CheckEscUpdateText(bytes);
    FUZZ_CHECK(check.total == total);
    if (total == 0) {
        FUZZ_CHECK(check.status == EscFileStatus::Empty);
        FUZZ_CHECK(check.badLineNumber == 0);
    } else if (firstBad != 0) {
        FUZZ_CHECK(check.status == EscFileStatus::FormatError);
        FUZZ_CHECK(check.badLineNumber == firstBad);
    } else {
        FUZZ_CHECK(check.status == EscFileStatus::Ok);
        FUZZ_CHECK(check.badLineNumber == 0);
    }

    // The packet builder also sees text that never went through the line splitting.
    CheckPacket(bytes);
    return 0;
}
