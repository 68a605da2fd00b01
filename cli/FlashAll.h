#pragma once
// flash --all, and flash with --port given more than once: every link updated at once
// (cli/FlashAllCommand.cpp).
#include "cli/CommandContext.h"

namespace cli {

// The part of flash's help that says how several links are updated.
extern const char* const kFlashAllNotes;

int RunFlashAll(CommandContext& context);

}  // namespace cli
