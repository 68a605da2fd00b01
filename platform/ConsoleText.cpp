#include "platform/ConsoleText.h"

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte begins; 1 for a byte that begins none.
std::size_t SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::size_t WholeUtf8Length(const char* bytes, std::size_t count)
{
    // A cut sequence is at most 3 bytes: its lead byte is among the last 3.
    std::size_t lead = count;
    for (std::size_t back = 1; back <= 3 && back <= count; ++back) {
        if (!IsContinuation(static_cast<unsigned char>(bytes[count - back]))) {
            lead = count - back;
            break;
        }
    }
    if (lead == count) return count;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(bytes[lead]));
    return lead + length > count ? lead : count;
}
