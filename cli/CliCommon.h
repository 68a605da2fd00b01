#pragma once
// What every veldo-link command shares: exit codes, error output, option reading.
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Exit codes. Usage errors take 64 (EX_USAGE of sysexits.h), so that 2 and 3 keep
// their meaning of "no USB Link" and "no device behind it".
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;     // the port listing failed, or another failure
inline constexpr int kExitNoLink = 2;      // no USB Link found or opened
inline constexpr int kExitNoDevice = 3;    // the link answers, the device was never identified
inline constexpr int kExitUsage = 64;      // bad command line

inline constexpr const char* kProgramName = "veldo-link";

// Prints "veldo-link: <message>" on stderr.
void PrintError(const std::string& message);
// Prints "veldo-link: <message>" and a hint to --help on stderr; returns kExitUsage.
int UsageError(const std::string& message);

// Reads "--name VALUE" or "--name=VALUE" at args[index]. On a match, stores the
// value, advances index past what it used and returns true; a missing value is a
// usage error reported through `error`.
bool ReadOption(const std::vector<std::string>& args, std::size_t& index, const std::string& name,
                std::optional<std::string>& value, std::string& error);

bool IsHelpOption(const std::string& arg);

}  // namespace cli
