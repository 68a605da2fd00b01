#pragma once
// The commands of veldo-link, one table row each: the name, what the program's help says
// of it, its option table (cli/CommandOptions.h), its own help around the options, and the
// function that runs it. RunCommand reads the options by the table and gives the function
// a CommandContext built from them. To add a command, write its row beside its Run
// function and list it in AllCommands (Commands.cpp).
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandContext.h"
#include "cli/CommandOptions.h"

namespace cli {

using CommandArgs = std::vector<std::string>;

struct Command {
    std::string_view name;
    std::string_view synopsis;  // its arguments, as the program's help lists them
    std::string_view summary;   // the program's help line for it
    OptionTable options;
    std::string intro;  // its help before the options: the usage and what it does
    std::string notes;  // its help after the options
    // Runs it with options read and found sound; returns the process's exit code.
    int (*run)(CommandContext& context);

    std::string Help() const { return intro + OptionsHelp(options) + notes; }
};

extern const Command kPortsCommand;     // PortsCommand.cpp
extern const Command kIdentifyCommand;  // IdentifyCommand.cpp
extern const Command kFlashCommand;     // FlashCommand.cpp
extern const Command kCheckCommand;     // CheckCommand.cpp
extern const Command kDoctorCommand;    // DoctorCommand.cpp

// Every command, in the order the program's help lists them.
const std::vector<const Command*>& AllCommands();
const Command* FindCommand(std::string_view name);

// Reads `args` (the words after the command's name) by the command's table: prints its help
// for --help, says a usage error, or runs it.
int RunCommand(const Command& command, const CommandArgs& args);

}  // namespace cli
