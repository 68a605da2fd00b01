#pragma once
// Reads values from a profile file (an "ini" file of [SECTION] headers and KEY=VALUE
// lines) with the usual profile-file rules: section and key names compare without
// regard to case, the first matching section and key win, names and values are
// trimmed of surrounding blanks, one pair of matching quotes around a value is
// removed, and a value is cut to 259 characters. A missing file, section or key gives
// the default (also cut to 259 characters). The file is only read, never written.
//
// Only a regular file is read, and only its first 64 KiB (kProfileFileMaxBytes): a
// folder, FIFO or device reads as a missing file (so every value is its default), and a
// longer file is read as if it ended there. Opening never blocks.
#include <cstddef>
#include <string>

inline constexpr std::size_t kProfileValueMaxChars = 259;
inline constexpr std::size_t kProfileFileMaxBytes = 64 * 1024;

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue);
