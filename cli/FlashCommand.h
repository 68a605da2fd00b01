#pragma once
// veldo-link flash --device esc|fix|card FILE [--port NAME]: finds the device as
// identify does and writes FILE into it with the window's update procedure.
#include "cli/Commands.h"

namespace cli {

int RunFlashCommand(const CommandArgs& args);

}  // namespace cli
