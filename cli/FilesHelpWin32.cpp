/*
 * Holds the Windows wording of the help on update file folders, with backslashes and %APPDATA%
 * naming the places.
 */
#include "cli/CliCommon.h"

namespace cli {

const char* const kFilesHelp = "  FILE may be any path. The window program reads its shipped update files from\n"
                               "  Firmware\\ in its own folder; update files a user adds go to\n"
                               "  %APPDATA%\\veldo-link\\Firmware and win over shipped files of the same name.\n";

}  // namespace cli
