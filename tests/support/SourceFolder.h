#pragma once
// Files of the source tree that tests read (shipped resources, helper scripts). ctest names
// the tree in VELDO_SOURCE_DIR; without it this throws rather than guess a folder, so a
// test run by hand says what to set instead of skipping or reading the wrong file.
#include <cstdlib>
#include <stdexcept>
#include <string>

inline std::string SourcePath(const std::string& relative)
{
    const char* source = std::getenv("VELDO_SOURCE_DIR");
    if (source == nullptr || *source == '\0') {
        throw std::runtime_error("VELDO_SOURCE_DIR is not set; set it to the source tree to run this test by hand");
    }
    return std::string(source) + "/" + relative;
}
