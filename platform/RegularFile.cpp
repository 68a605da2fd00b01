// The part of reading a regular file that holds on every platform.
#include "platform/RegularFileRead.h"

#include <algorithm>
#include <utility>

FileReadResult RefusedRead(FileReadStatus status, std::string reason)
{
    FileReadResult result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

FileReadResult ReadOpenedFile(std::uint64_t size, std::size_t cap, FileReadMode mode, const ReadSome& readSome)
{
    const std::string tooLarge = "larger than " + std::to_string(cap) + " bytes";
    // Refuses by the measured size before any memory is allocated or byte read.
    if (mode == FileReadMode::Whole && size > cap) return RefusedRead(FileReadStatus::TooLarge, tooLarge);

    FileReadResult result;
    // One byte more than the cap tells a file that grew past it since it was measured.
    const std::size_t want = cap + 1;
    const std::size_t expected = size < want ? static_cast<std::size_t>(size) : want;
    // A measured size of 0 is not trusted to mean empty: reading still starts with 4096 bytes, or
    // with cap + 1 if that is smaller.
    result.bytes.resize(expected > 0 ? expected : 4096 < want ? 4096 : want);
    std::size_t got = 0;
    for (;;) {
        // Grows only when the buffer is full, by doubling up to cap + 1. With a cap of 65536 and a
        // 10000-byte file, the buffer fills at 10000, grows to 20000, the next read returns 0, and
        // the result is trimmed back to 10000.
        if (got == result.bytes.size()) {
            if (got >= want) break;
            result.bytes.resize(std::min(want, result.bytes.size() * 2));
        }
        std::string reason;
        const std::ptrdiff_t n = readSome(result.bytes.data() + got, result.bytes.size() - got, reason);
        // A failure part way drops what was read so far; the caller gets the reason and no bytes.
        if (n < 0) return RefusedRead(FileReadStatus::ReadFailed, reason);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    result.bytes.resize(got);
    if (got > cap) {
        if (mode == FileReadMode::Whole) return RefusedRead(FileReadStatus::TooLarge, tooLarge);
        result.bytes.resize(cap);
        result.truncated = true;
    }
    result.status = FileReadStatus::Ok;
    return result;
}
