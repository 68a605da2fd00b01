#include "cli/CliCommon.h"

#include <iostream>

namespace cli {

void PrintError(const std::string& message)
{
    std::cerr << kProgramName << ": " << message << '\n';
}

int UsageError(const std::string& message)
{
    PrintError(message);
    std::cerr << "Try '" << kProgramName << " --help' for more information.\n";
    return kExitUsage;
}

bool ReadOption(const std::vector<std::string>& args, std::size_t& index, const std::string& name,
                std::optional<std::string>& value, std::string& error)
{
    const std::string& arg = args[index];
    if (arg == name) {
        if (index + 1 >= args.size()) {
            error = "option '" + name + "' requires an argument";
            return true;
        }
        value = args[index + 1];
        index += 2;
        return true;
    }
    if (arg.compare(0, name.size() + 1, name + "=") == 0) {
        value = arg.substr(name.size() + 1);
        index += 1;
        return true;
    }
    return false;
}

bool IsHelpOption(const std::string& arg)
{
    return arg == "-h" || arg == "--help";
}

}  // namespace cli
