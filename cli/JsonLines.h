#pragma once
// Machine-readable output (--json): JSON Lines on standard output, one object per line,
// each with a "type". Human text goes to stderr meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cli {

// Keeps the fields in the order they were set, so a line reads as docs/COMMAND-LINE.md shows it.
using Json = nlohmann::ordered_json;

// Writes `object` as one line on standard output and flushes it, so a reader sees each
// event as it happens. Text that is not UTF-8 (a file or port name made of other bytes)
// has its bad bytes replaced by U+FFFD instead of failing the output.
void WriteJsonLine(const Json& object);

// "0B 40 81 04": bytes as upper-case hexadecimal pairs, separated by spaces.
std::string HexBytes(const std::uint8_t* bytes, std::size_t count);

}  // namespace cli
