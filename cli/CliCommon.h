#pragma once
// What every veldo-link command shares: exit codes, error output, option reading.
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Exit codes, one table for every command. Usage errors take 64 (EX_USAGE of sysexits.h),
// so that 2 and 3 keep their meaning of "no USB Link" and "no device behind it".
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;     // the update failed (or was stopped), the port listing failed
inline constexpr int kExitNoLink = 2;      // no USB Link found or opened
inline constexpr int kExitNoDevice = 3;    // the link answers, the device was never identified
inline constexpr int kExitFileRefused = 4; // the update file was refused; nothing was sent
inline constexpr int kExitInterrupted = 130;  // an update stopped by SIGINT (128 + 2)
inline constexpr int kExitUsage = 64;      // bad command line

// The exit status table as the help texts print it.
inline constexpr const char* kExitStatusHelp =
    "Exit status:\n"
    "  0   success\n"
    "  1   the update failed, or the command was stopped by SIGTERM or SIGHUP\n"
    "  2   the USB Link was not found or could not be opened\n"
    "  3   the device was not found\n"
    "  4   the update file was refused (missing, unreadable, empty, not a regular file,\n"
    "      bad format); nothing was sent\n"
    "  64  usage error\n"
    "  130 the update was stopped by SIGINT (Ctrl-C)\n";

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
