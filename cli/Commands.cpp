/*
 * Finds a command by its exact name in one fixed list, and turns its argument words into a help
 * text, a usage error or a run.
 */
#include "cli/Commands.h"

#include <iostream>

#include "cli/CliCommon.h"

namespace cli {

const std::vector<const Command*>& AllCommands()
{
    // Only addresses are stored, so the list does not depend on the rows in other files being
    // initialized first.
    static const std::vector<const Command*> commands = {&kPortsCommand, &kIdentifyCommand, &kFlashCommand,
                                                         &kCheckCommand, &kDoctorCommand};
    return commands;
}

const Command* FindCommand(std::string_view name)
{
    for (const Command* command : AllCommands())
        if (command->name == name) return command;
    return nullptr;
}

int RunCommand(const Command& command, const CommandArgs& args)
{
    OptionsReading reading = ReadOptions(command.options, args);
    switch (reading.outcome) {
    case OptionsReading::Outcome::Help: std::cout << command.Help(); return CheckedOutput(kExitOk);
    case OptionsReading::Outcome::UsageError: return UsageError(std::string(command.name) + ": " + reading.error);
    case OptionsReading::Outcome::Run: break;
    }
    // The context lives until the command's function has returned.
    CommandContext context(command.name, std::move(reading.options));
    return command.run(context);
}

}  // namespace cli
