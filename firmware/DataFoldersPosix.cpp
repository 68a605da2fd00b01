/*
 * Takes the user's Firmware folder from the environment, passing unset variables on as null.
 */
#include "firmware/DataFolders.h"

#include <cstdlib>

std::string UserFirmwareFolder()
{
    return UserFirmwareFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
