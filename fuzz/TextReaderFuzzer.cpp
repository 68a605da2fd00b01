// The text reading rules: the input is the file. Reads it by characters, by lines (whole
// and cut short) and as the firmware information text, and compares each with the model:
// CR LF reads as LF, a lone CR is a character, a final line end gives no empty line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "fuzz/FuzzSupport.h"

namespace {

const fuzz::ScratchFile& File()
{
    static const fuzz::ScratchFile file("text.txt");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string normalized = fuzz::NormalizeLineEnds(bytes);
    const std::vector<std::string> lines = fuzz::SplitLines(bytes);

    {
        TextFileReader reader;
        reader.OpenText(std::string(bytes));
        std::string chars;
        for (int c = reader.ReadChar(); c != EOF; c = reader.ReadChar()) {
            FUZZ_CHECK(c >= 0 && c <= 255);
            chars.push_back(static_cast<char>(c));
            FUZZ_CHECK(chars.size() <= size);
        }
        FUZZ_CHECK(chars == normalized);
        FUZZ_CHECK(reader.ReadChar() == EOF);  // stays at the end
    }

    {
        TextFileReader reader;
        reader.OpenText(std::string(bytes));
        std::vector<std::string> read;
        std::string line;
        while (reader.ReadLine(line)) {
            read.push_back(line);
            FUZZ_CHECK(read.size() <= lines.size());
        }
        FUZZ_CHECK(read == lines);
        // Reassembled, the lines are the text with every line end but a final one.
        std::string joined;
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (i != 0) joined += '\n';
            joined += read[i];
        }
        if (!normalized.empty() && normalized.back() == '\n') joined += '\n';
        FUZZ_CHECK(joined == normalized);
    }

    // Lines kept short still report their full length. The limit comes from the first byte.
    {
        const std::size_t maxKept = size == 0 ? 0 : data[0] % 8;
        TextFileReader reader;
        reader.OpenText(std::string(bytes));
        std::string line;
        std::uint64_t length = 0;
        std::size_t i = 0;
        while (reader.ReadLine(line, length, maxKept)) {
            FUZZ_CHECK(i < lines.size());
            FUZZ_CHECK(length == lines[i].size());
            FUZZ_CHECK(line == lines[i].substr(0, maxKept));
            ++i;
        }
        FUZZ_CHECK(i == lines.size());
    }

    // The firmware information text is read from its file.
    std::string expected;
    for (const std::string& l : lines) expected += l + "\r\n";
    FUZZ_CHECK(ReadFirmwareInformation(File().Write(bytes)) == expected);
    return 0;
}
