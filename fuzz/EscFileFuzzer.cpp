// ESC update files: the input is the file. Checks the byte total, the plan of its lines and
// the packet of every line against a plain model of the format.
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

    // The plan: a byte-order mark is refused for the whole file; else an empty total wins
    // over the first bad line; else every line's packet, in order.
    const PacketPlan plan = PlanEscLines(bytes);
    using Cause = UpdateFileRefusal::Cause;
    using Where = UpdateFileRefusal::Detail::Where;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        FUZZ_CHECK(!plan.Ok() && plan.refusal->cause == Cause::Format);
        FUZZ_CHECK(plan.refusal->detail.where == Where::WholeFile);
    } else if (total == 0) {
        FUZZ_CHECK(!plan.Ok() && plan.refusal->cause == Cause::Empty);
        FUZZ_CHECK(plan.refusal->detail.position == 0);
    } else if (firstBad != 0) {
        FUZZ_CHECK(!plan.Ok() && plan.refusal->cause == Cause::Format);
        FUZZ_CHECK(plan.refusal->detail.where == Where::Line);
        FUZZ_CHECK(plan.refusal->detail.position == firstBad);
    } else {
        FUZZ_CHECK(plan.Ok());
        FUZZ_CHECK(plan.total == total);
        FUZZ_CHECK(plan.sizes.size() == lines.size());
        std::vector<std::uint8_t> expected;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::uint8_t> packet;
            FUZZ_CHECK(BuildEscPacket(lines[i], packet));
            FUZZ_CHECK(plan.sizes[i] == packet.size());
            expected.insert(expected.end(), packet.begin(), packet.end());
        }
        FUZZ_CHECK(plan.bytes == expected);
    }
    if (!plan.Ok()) FUZZ_CHECK(plan.bytes.empty() && plan.sizes.empty());

    // The packet builder also sees text that never went through the line splitting.
    CheckPacket(bytes);
    return 0;
}
