#pragma once
// One serial port found by the port enumeration.
#include <string>
#include <vector>

struct SSerInfo {
    std::string devicePath;    // for a USB port it carries "vid_XXXX&pid_YYYY"
    std::string friendlyName;  // ends in the port's name in parentheses, e.g. "CP2102 (ttyUSB0)"
};

using SSerInfoList = std::vector<SSerInfo>;
