#pragma once
// The commands of veldo-link. Each takes the arguments after its name and returns
// the process's exit code. To add one, write its Run function and add a row to the
// command table in main.cpp.
#include <string>
#include <vector>

namespace cli {

using CommandArgs = std::vector<std::string>;

int RunPortsCommand(const CommandArgs& args);     // PortsCommand.cpp
int RunIdentifyCommand(const CommandArgs& args);  // IdentifyCommand.cpp
int RunDoctorCommand(const CommandArgs& args);    // DoctorCommand.cpp
int RunCheckCommand(const CommandArgs& args);     // CheckCommand.cpp

}  // namespace cli
