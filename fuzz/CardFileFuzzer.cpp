// Program card update files: decodes the input as a file and checks the image's records,
// and checks the input's own bytes as an image too.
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
    CardDecodeStatus status = CardDecodeStatus::Ok;
    std::vector<std::uint8_t> image;
};

ModelDecode ModelDecodeCard(std::string_view bytes)
{
    ModelDecode result;
    const std::string text = fuzz::NormalizeLineEnds(bytes);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        if (!fuzz::IsUpperHexDigit(text[i]) || !fuzz::IsUpperHexDigit(text[i + 1]) ||
            result.image.size() == kMaxCardImageSize) {
            result.status = CardDecodeStatus::FormatError;
            return result;
        }
        result.image.push_back(
            static_cast<std::uint8_t>(fuzz::UpperHexValue(text[i]) * 16 + fuzz::UpperHexValue(text[i + 1])));
    }
    return result;
}

void CheckRecords(const std::vector<std::uint8_t>& image)
{
    const CardRecordCheck check = CheckCardRecords(image);
    // Model: walk the records; every one must fit both the one-byte transfer count and the image.
    std::size_t offset = 0;
    std::size_t records = 0;
    CardRecordStatus status = CardRecordStatus::Ok;
    std::size_t badOffset = 0;
    while (offset < image.size()) {
        if (image.size() - offset < 2) {
            status = CardRecordStatus::CountMismatch;
            badOffset = offset;
            break;
        }
        const std::size_t packet = 2 + image[offset] * 256u + image[offset + 1];
        if (packet > kMaxCardPacketLength) {
            status = CardRecordStatus::RecordTooLong;
            badOffset = offset;
            break;
        }
        if (offset + packet > image.size()) {
            status = CardRecordStatus::CountMismatch;
            badOffset = offset;
            break;
        }
        offset += packet;
        ++records;
    }
    FUZZ_CHECK(check.status == status);
    FUZZ_CHECK(check.records == records);
    FUZZ_CHECK(check.badOffset == badOffset);
    if (check.status == CardRecordStatus::Ok) {
        FUZZ_CHECK(offset == image.size());  // the records cover the image exactly, never past it
        FUZZ_CHECK(check.badOffset == 0);
    } else {
        FUZZ_CHECK(check.badOffset < image.size());
    }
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

    std::vector<std::uint8_t> image = {1, 2, 3};  // must be replaced
    const CardDecodeStatus status = DecodeCardImageText(content, image);
    const ModelDecode model = ModelDecodeCard(content);
    FUZZ_CHECK(image.size() <= kMaxCardImageSize);
    FUZZ_CHECK(status == model.status);
    FUZZ_CHECK(image == model.image);
    if (status == CardDecodeStatus::Ok) CheckRecords(image);

    // The record check on its own, over arbitrary bytes (the decoder only gives what hex can spell).
    CheckRecords(std::vector<std::uint8_t>(data + 1, data + size));
    return 0;
}
