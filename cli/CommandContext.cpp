/*
 * Reads --json and --trace once, at construction; the trace and stop handling start only when the
 * command asks.
 */
#include "cli/CommandContext.h"

#include "cli/CliCommon.h"

namespace cli {

// The parameter is moved from first, so json_ and traceFile_ read options_.
CommandContext::CommandContext(std::string_view command, ParsedOptions options)
    : command_(command), options_(std::move(options)), json_(options_.Has("--json")),
      traceFile_(options_.Value("--trace"))
{
}

int CommandContext::UsageError(const std::string& message) const
{
    return cli::UsageError(command_ + ": " + message);
}

int CommandContext::StartTrace()
{
    return trace_.Start(command_, traceFile_);
}

void CommandContext::StopAtSafePointsFromNow()
{
    if (!stops_) stops_.emplace();
}

}  // namespace cli
