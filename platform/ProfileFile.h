#pragma once
// Reads values from a profile file (an "ini" file of [SECTION] headers and KEY=VALUE
// lines) with the usual profile-file rules: section and key names compare without
// regard to case, the first matching section and key win, names and values are
// trimmed of surrounding blanks, one pair of matching quotes around a value is
// removed, and a value is cut to 259 characters. A missing file, section or key gives
// the default (also cut to 259 characters). The file is only read, never written.
#include <cstddef>
#include <string>

inline constexpr std::size_t kProfileValueMaxChars = 259;

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue);
