/*
 * Copies the arguments byte for byte, without converting their encoding.
 */
#include "platform/CommandLine.h"

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}
