#pragma once
// --trace FILE for the commands that talk to the USB Link: a record of everything that
// went over the serial line (link/LinkTrace.h), for a bug report.
#include <optional>
#include <string>

#include "cli/CommandOptions.h"

namespace cli {

// The option's row in the tables of the commands that have it, the same in each.
inline constexpr OptionSpec kTraceOption{"--trace", "FILE",
                                         "record every byte written to and read from the USB Link, with the\n"
                                         "port's open, purge, drain and close, in FILE (created, or emptied,\n"
                                         "before any port is opened; one that cannot be created is a usage error)",
                                         17};

// The trace of one command run: started before the command talks to any port, stopped at
// the end of the run.
class CommandTrace {
public:
    CommandTrace() = default;
    // Stops the trace, writing out what is left. When the file could not be written (a full
    // disk), says so once on stderr; the command's status stays its own.
    ~CommandTrace();
    CommandTrace(const CommandTrace&) = delete;
    CommandTrace& operator=(const CommandTrace&) = delete;

    // Starts the process's trace into `file` when one is given. Returns kExitOk, or kExitUsage
    // after saying why on stderr when the file cannot be created (nothing has been opened).
    int Start(const std::string& command, const std::optional<std::string>& file);

private:
    std::optional<std::string> file_;
};

// True when both names lead to the same existing file (a trace would overwrite it).
bool NamesSameFile(const std::string& first, const std::string& second);

}  // namespace cli
