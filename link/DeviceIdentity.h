#pragma once
// What the link learned of the device behind it: the last identity reply, and whom it tells
// the display name that reply makes (the core's device table, firmware/DeviceTable.h).
// Written on the polling thread.
#include <functional>
#include <string>

#include "link/DeviceInfo.h"
#include "link/LinkTypes.h"

struct DeviceIdentity {
    DeviceInfo deviceInfo;  // the last identity reply
    // Told each display name made, with the device chosen in the Device menu when it was.
    std::function<void(LinkMode mode, const std::string& name)> named;
};
