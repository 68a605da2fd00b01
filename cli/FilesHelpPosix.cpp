/*
 * Holds the help text on where update files are read from and added, in the folder terms of a
 * POSIX system, XDG variable included.
 */
#include "cli/CliCommon.h"

namespace cli {

const char* const kFilesHelp = "  FILE may be any path. The window program reads its shipped update files from\n"
                               "  Firmware/ in its own folder, else from ../share/veldo-link/Firmware beside it;\n"
                               "  update files a user adds go to $XDG_DATA_HOME/veldo-link/Firmware (by default\n"
                               "  ~/.local/share/veldo-link/Firmware) and win over shipped files of the same name.\n";

}  // namespace cli
