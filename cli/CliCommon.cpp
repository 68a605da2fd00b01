#include "cli/CliCommon.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/PrintableText.h"
#include "platform/StandardStreams.h"

namespace cli {

namespace {

bool g_outputClosedAtStart = false;

}  // namespace

void PrintError(const std::string& message)
{
    // Messages name files, ports and other programs, whose names may hold any byte: a
    // control character among them is shown, not obeyed (PrintableText), so a name can
    // neither forge a line of its own nor drive the terminal.
    std::cerr << kProgramName << ": " << PrintableText(message) << '\n';
}

int UsageError(const std::string& message)
{
    PrintError(message);
    std::cerr << "Try '" << kProgramName << " --help' for more information.\n";
    return kExitUsage;
}

}  // namespace cli

namespace cli {

bool PrepareStandardStreams()
{
    const StandardStreams::Reopened streams = StandardStreams::EnsureOpen();
    g_outputClosedAtStart = streams.output;
    if (streams.unusable < 0) return true;
    // Lost when standard error is the one that is closed.
    PrintError(std::string(StandardStreams::NameOf(streams.unusable)) +
               " is closed and /dev/null cannot take its place (" + std::strerror(streams.systemError) +
               "): no port is opened");
    return false;
}

int CheckedOutput(int status)
{
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (g_outputClosedAtStart) {
        PrintError("cannot write the output: standard output was closed");
        return kExitOutputError;
    }
    if (!flushed || !std::cout.good() || std::ferror(stdout)) {
        PrintError(std::string("cannot write the output") +
                   (error != 0 ? std::string(": ") + std::strerror(error) : ""));
        return kExitOutputError;
    }
    return status;
}

}  // namespace cli
