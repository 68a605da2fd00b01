// veldo-link: the command line over the same core as the window.
//   veldo-link ports [--json] [--trace FILE]
//   veldo-link identify --device esc|fix|card [--port NAME] [--json] [--trace FILE]
//   veldo-link flash --device esc|fix|card FILE [--port NAME] [--force] [--expect NAME] [--json] [--trace FILE]
//   veldo-link check FILE [--device esc|fix|card] [--force] [--json]
//   veldo-link doctor [--json] [--trace FILE]
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FlashCommand.h"
#include "cli/Signals.h"
#include "platform/CommandLine.h"
#include "platform/ConsoleText.h"

namespace {

struct Command {
    const char* name;
    const char* arguments;  // shown in the usage
    const char* summary;
    int (*run)(const cli::CommandArgs&);
};

// One row per command; the help lists them in this order.
const Command kCommands[] = {
    {"ports", "[--json] [--trace FILE]", "list the serial ports; \"link\" marks the USB Link", cli::RunPortsCommand},
    {"identify", "--device esc|fix|card [--port NAME] [--json] [--trace FILE]",
     "find the device and print its firmware name", cli::RunIdentifyCommand},
    {"flash", "--device esc|fix|card FILE [--port NAME] [--force] [--expect NAME] [--json] [--trace FILE]",
     "write an update file into the device, then say what changed", cli::RunFlashCommand},
    {"check", "FILE [--device esc|fix|card] [--force] [--json]",
     "say whether flash would send an update file, with its packets, bytes and transfer time",
     cli::RunCheckCommand},
    {"doctor", "[--json] [--trace FILE]", "check why the USB Link can or cannot be used, and say what to do",
     cli::RunDoctorCommand},
};

void PrintHelp()
{
    std::cout << "Usage: veldo-link COMMAND [ARGUMENTS]\n"
                 "Talks to a VELDO ESC or program card through the VELDO USB Link.\n\n"
                 "Commands:\n";
    for (const Command& command : kCommands) {
        std::cout << "  " << command.name;
        if (*command.arguments != '\0') std::cout << ' ' << command.arguments;
        std::cout << "\n      " << command.summary << '\n';
    }
    std::cout << "\nOptions:\n"
                 "  -h, --help     show this help and exit (after a command: that command's help)\n"
                 "  -V, --version  show the version and exit\n"
                 "  --json         (every command) JSON Lines on stdout, one object a line with a\n"
                 "                 \"type\"; messages stay on stderr, the exit status is the same\n"
                 "  --trace FILE   (ports, identify, flash, doctor) record every byte over the serial line\n"
                 "                 in FILE, for a bug report\n\n"
                 "Environment:\n"
                 "  VELDO_EXTRA_PORTS  further ports to search, \"PATH[=VID:PID];...\" (default ids 10c4:ea60)\n"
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
    const cli::CommandArgs args(arguments.begin() + 2, arguments.end());
    for (const Command& command : kCommands)
        if (first == command.name) return command.run(args);
    if (!first.empty() && first[0] == '-') return cli::UsageError("unknown option '" + first + "'");
    return cli::UsageError("unknown command '" + first + "'");
}
