/*
 * Maps descriptors 0 to 2 to fixed names; any other number gets a general phrase.
 */
#include "platform/StandardStreams.h"

namespace StandardStreams {

const char* NameOf(int fd)
{
    switch (fd) {
    case 0: return "standard input";
    case 1: return "standard output";
    case 2: return "standard error";
    }
    return "a standard stream";
}

}  // namespace StandardStreams
