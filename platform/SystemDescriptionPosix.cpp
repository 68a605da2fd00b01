#include "platform/SystemDescription.h"

#include <cstdlib>

#include <sys/utsname.h>

std::string SystemDescription()
{
    utsname name{};
    if (uname(&name) != 0) return "unknown system";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home ? std::string(home) : std::string();
}
