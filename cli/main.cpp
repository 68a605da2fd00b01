// veldo-link: the command line over the same core as the window.
//   veldo-link ports [--json] [--trace FILE]
//   veldo-link identify --device esc|fix|card [--port NAME] [--json] [--trace FILE]
//   veldo-link flash --device esc|fix|card FILE [--port NAME] [--force] [--expect NAME] [--json] [--trace FILE]
//   veldo-link check FILE [--device esc|fix|card] [--force] [--json]
//   veldo-link doctor [--json] [--trace FILE]
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/Signals.h"
#include "platform/CommandLine.h"
#include "platform/ConsoleText.h"
#include "platform/ExtraPorts.h"

namespace {

// "every command", or the commands whose table has the option, by name.
std::string CommandsWith(std::string_view option)
{
    std::string names;
    bool all = true;
    for (const cli::Command* command : cli::AllCommands()) {
        const auto& rows = command->options.options;
        if (std::none_of(rows.begin(), rows.end(), [&](const cli::OptionSpec& row) { return row.name == option; })) {
            all = false;
            continue;
        }
        names += (names.empty() ? "" : ", ") + std::string(command->name);
    }
    return all ? "every command" : names;
}

void PrintHelp()
{
    std::cout << "Usage: veldo-link COMMAND [ARGUMENTS]\n"
                 "Talks to a VELDO ESC or program card through the VELDO USB Link.\n\n"
                 "Commands:\n";
    for (const cli::Command* command : cli::AllCommands()) {
        std::cout << "  " << command->name;
        if (!command->synopsis.empty()) std::cout << ' ' << command->synopsis;
        std::cout << "\n      " << command->summary << '\n';
    }
    std::cout << "\nOptions:\n"
                 "  -h, --help     show this help and exit (after a command: that command's help)\n"
                 "  -V, --version  show the version and exit\n"
                 "  --json         ("
              << CommandsWith("--json")
              << ") JSON Lines on stdout, one object a line with a\n"
                 "                 \"type\"; messages stay on stderr, the exit status is the same\n"
                 "  --trace FILE   ("
              << CommandsWith("--trace")
              << ") record every byte over the serial line\n"
                 "                 in FILE, for a bug report\n\n"
                 "Environment:\n"
                 "  VELDO_EXTRA_PORTS  further ports to search, \"PATH[=VID:PID];...\" (default ids 10c4:ea60),\n"
                 "                     at most "
              << kMaxExtraPorts
              << " (the others are named on stderr and left out);\n"
                 "                     white space around an entry is not part of it\n"
                 "  VELDO_TRACE        the window program's trace of the serial line goes to this file\n\n"
                 "Files:\n"
              << cli::kFilesHelp << '\n'
              << cli::kExitStatusHelp;
}

}  // namespace

int main(int argc, char** argv)
{
    // A closed standard stream that cannot be filled would be taken by the next file
    // opened, a port included: nothing is opened at all.
    if (!cli::PrepareStandardStreams()) return cli::kExitSystemError;
    WriteStandardStreamsAsText();
    cli::InstallSignalHandling();
    // The arguments as UTF-8 (Windows) or as given (POSIX), once, here: every name below
    // is the core's text.
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    if (arguments.size() < 2) return cli::UsageError("missing command");
    const std::string first = arguments[1];
    if (cli::IsHelpOption(first)) {
        PrintHelp();
        return cli::CheckedOutput(cli::kExitOk);
    }
    if (first == "-V" || first == "--version") {
        std::cout << cli::kProgramName << ' ' << VELDO_VERSION << '\n';
        return cli::CheckedOutput(cli::kExitOk);
    }
    if (const cli::Command* command = cli::FindCommand(first)) {
        return cli::RunCommand(*command, cli::CommandArgs(arguments.begin() + 2, arguments.end()));
    }
    if (!first.empty() && first[0] == '-') return cli::UsageError("unknown option '" + first + "'");
    return cli::UsageError("unknown command '" + first + "'");
}
