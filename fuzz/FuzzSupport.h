#pragma once
// Shared by the fuzz harnesses: an invariant check that aborts (so libFuzzer keeps the
// input), a scratch file the readers under test open by path, and a plain model of the
// text reading rules to compare them with.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/ScratchFolder.h"

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "invariant violated: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                  \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace fuzz {

// One file in a private scratch folder (the tests' ScratchFolder: under $TMPDIR, else
// $VELDO_SCRATCH_DIR; scripts/fuzz sets TMPDIR), rewritten for every input and removed with
// its folder when the process ends normally.
class ScratchFile {
public:
    explicit ScratchFile(const char* name) : path_(folder_.path() + "/" + name) {}
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }

    // Replaces the file's contents with exactly these bytes.
    const std::string& Write(const void* data, std::size_t size) const
    {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        FUZZ_CHECK(fd >= 0);
        const auto* bytes = static_cast<const char*>(data);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            FUZZ_CHECK(n > 0);
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        return path_;
    }
    const std::string& Write(std::string_view text) const { return Write(text.data(), text.size()); }

private:
    ScratchFolder folder_;
    std::string path_;
};

// The characters a reader gives for these bytes: every CR LF pair becomes one LF.
inline std::string NormalizeLineEnds(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(bytes[i]);
        }
    }
    return out;
}

// The lines of a text: split at every LF; a final LF ends the last line without
// starting an empty one; no bytes at all give no line.
inline std::vector<std::string> SplitLines(std::string_view bytes)
{
    const std::string text = NormalizeLineEnds(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline bool IsUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

inline std::uint8_t UpperHexValue(char c)
{
    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

}  // namespace fuzz
