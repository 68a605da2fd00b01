/*
 * Ties the one trace of the process to the lifetime of a command's object, and compares two file
 * names by what they lead to.
 */
#include "cli/CommandTrace.h"

#include <filesystem>
#include <system_error>

#include "cli/CliCommon.h"
#include "link/LinkTrace.h"
#include "platform/NativePath.h"

namespace cli {

CommandTrace::~CommandTrace()
{
    if (!file_) return;
    LinkTrace& trace = LinkTrace::OfProcess();
    trace.Stop();
    if (trace.WriteFailed()) PrintError("the trace " + *file_ + " is incomplete: " + trace.WriteError());
}

int CommandTrace::Start(const std::string& command, const std::optional<std::string>& file)
{
    if (!file) return kExitOk;
    if (file->empty()) return UsageError(command + ": empty trace file name");
    std::string reason;
    if (!LinkTrace::OfProcess().Start(*file, std::string(kProgramName) + ' ' + VELDO_VERSION + ' ' + command, reason)) {
        return UsageError(command + ": cannot create the trace file " + *file + ": " + reason);
    }
    // Set only after a successful start, so the destructor leaves the process's trace alone when
    // none was asked for or it failed.
    file_ = file;
    return kExitOk;
}

bool NamesSameFile(const std::string& first, const std::string& second)
{
    // With an error code, a file that does not exist yet gives false instead of an exception.
    std::error_code error;
    return std::filesystem::equivalent(PathFromUtf8(first), PathFromUtf8(second), error) && !error;
}

}  // namespace cli
