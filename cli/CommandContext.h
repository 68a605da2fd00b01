#pragma once
// What every veldo-link command is given, built once from its options: the output mode
// (--json), the trace of the serial line (--trace FILE) and the handling of stop signals.
// A command starts the trace and the stops at safe points itself, once its own checks of
// the command line have passed, so that a usage error creates no file and opens nothing.
#include <optional>
#include <string>
#include <string_view>

#include "cli/CommandOptions.h"
#include "cli/CommandTrace.h"
#include "cli/Signals.h"

namespace cli {

class CommandContext {
public:
    CommandContext(std::string_view command, ParsedOptions options);
    CommandContext(const CommandContext&) = delete;
    CommandContext& operator=(const CommandContext&) = delete;

    const ParsedOptions& Options() const { return options_; }
    const std::string& CommandName() const { return command_; }
    // JSON Lines on stdout (--json) instead of text.
    bool Json() const { return json_; }
    // The file --trace names, if any.
    const std::optional<std::string>& TraceFile() const { return traceFile_; }

    // "veldo-link: COMMAND: message" and the hint to --help on stderr; returns kExitUsage.
    int UsageError(const std::string& message) const;

    // Starts the trace into the --trace file, if one was given, before any port is opened;
    // it ends with the context. kExitOk, or kExitUsage once said on stderr.
    int StartTrace();
    // From now until the context ends, a stop signal is noted for the command to stop at
    // its next safe point (Signals.h) instead of ending the program.
    void StopAtSafePointsFromNow();
    // The first stop signal that arrived, or 0.
    int StopSignal() const { return ReceivedStopSignal(); }

private:
    std::string command_;
    ParsedOptions options_;
    bool json_ = false;
    std::optional<std::string> traceFile_;
    // The trace ends after the stops at safe points, as the command's last act.
    CommandTrace trace_;
    std::optional<StopAtSafePoints> stops_;
};

}  // namespace cli
