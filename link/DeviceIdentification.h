#pragma once
// Asks the device behind the link for its identity and turns it into a display name.
#include "link/DeviceIdentity.h"
#include "link/LinkPort.h"
#include "link/LinkTypes.h"

// One identity exchange; true when the reply was read, stored and shown.
// On false nothing changes (no name is told, not deviceInfo, not the port).
bool QueryDeviceInfo(LinkPort& port, LinkMode mode, DeviceIdentity& identity);

// Makes the display name of identity.deviceInfo for the device `mode` chooses and tells it
// identity.named; nothing for LinkMode::None.
void BuildDeviceName(LinkMode mode, DeviceIdentity& identity);
