// Program card update files: plans the input as a file (its image decoded, then its records
// checked), and plans the input's own bytes, written as hexadecimal digits, as an image too.
//
// Input: a mode byte, then the text. When the mode byte is 0xFF, three more bytes give
// a length of up to 300000 characters that the text is repeated to fill, so that images
// around the 131072-byte limit are reached from small inputs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::size_t kMaxRepeatedLength = 300000;

struct ModelDecode {
    bool ok = true;
    std::vector<std::uint8_t> image;
};

ModelDecode ModelDecodeCard(std::string_view bytes)
{
    ModelDecode result;
    const std::string text = fuzz::NormalizeLineEnds(bytes);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        if (!fuzz::IsUpperHexDigit(text[i]) || !fuzz::IsUpperHexDigit(text[i + 1]) ||
            result.image.size() == kMaxCardImageSize) {
            result.ok = false;
            return result;
        }
        result.image.push_back(
            static_cast<std::uint8_t>(fuzz::UpperHexValue(text[i]) * 16 + fuzz::UpperHexValue(text[i + 1])));
    }
    return result;
}

std::string HexText(const std::uint8_t* data, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0xF];
    }
    return text;
}

// Plans the file and compares the plan with the model: a byte-order mark or a decoding
// problem is refused for the whole file, an image of no bytes as empty; then every record
// must fit both the one-byte transfer count and the image.
void CheckPlan(std::string_view text)
{
    using Cause = UpdateFileRefusal::Cause;
    using Where = UpdateFileRefusal::Detail::Where;
    const PacketPlan plan = PlanCardRecords(text);
    FUZZ_CHECK(plan.bytes.size() <= kMaxCardImageSize);
    if (!plan.Ok()) FUZZ_CHECK(plan.bytes.empty() && plan.sizes.empty());
    const auto refusedAt = [&](Cause cause, Where where, std::size_t position) {
        FUZZ_CHECK(!plan.Ok() && plan.refusal->cause == cause);
        FUZZ_CHECK(plan.refusal->detail.where == where && plan.refusal->detail.position == position);
    };

    const ModelDecode model = ModelDecodeCard(text);
    if (text.substr(0, 3) == "\xEF\xBB\xBF" || !model.ok) return refusedAt(Cause::Format, Where::WholeFile, 0);
    const std::vector<std::uint8_t>& image = model.image;
    if (image.empty()) return refusedAt(Cause::Empty, Where::WholeFile, 0);
    std::size_t offset = 0;
    std::vector<std::uint8_t> sizes;
    while (offset < image.size()) {
        if (image.size() - offset < 2) return refusedAt(Cause::Count, Where::Record, offset);
        const std::size_t packet = 2 + image[offset] * 256u + image[offset + 1];
        if (packet > kMaxCardPacketLength) return refusedAt(Cause::Format, Where::Record, offset);
        if (offset + packet > image.size()) return refusedAt(Cause::Count, Where::Record, offset);
        offset += packet;
        sizes.push_back(static_cast<std::uint8_t>(packet));
    }
    FUZZ_CHECK(plan.Ok());
    FUZZ_CHECK(offset == image.size());  // the records cover the image exactly, never past it
    FUZZ_CHECK(plan.bytes == image);
    FUZZ_CHECK(plan.sizes == sizes);
    FUZZ_CHECK(plan.total == image.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string content;
    if (mode == 0xFF && rest.size() > 3) {
        const std::size_t length =
            (static_cast<std::size_t>(static_cast<std::uint8_t>(rest[0])) << 16 |
             static_cast<std::size_t>(static_cast<std::uint8_t>(rest[1])) << 8 | static_cast<std::uint8_t>(rest[2])) %
            (kMaxRepeatedLength + 1);
        const std::string_view body = rest.substr(3);
        content.reserve(length);
        while (content.size() < length) content.append(body.substr(0, length - content.size()));
    } else {
        content.assign(rest);
    }

    CheckPlan(content);

    // The records on their own, over arbitrary bytes (the decoder only gives what hex can spell).
    CheckPlan(HexText(data + 1, size - 1));
    return 0;
}
