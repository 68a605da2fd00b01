#pragma once
// Asks the device behind the link for its identity and turns it into a display name.
#include "link/FirmwarePageData.h"
#include "link/LinkPort.h"
#include "link/LinkTypes.h"
#include "link/Protocol.h"

inline constexpr std::uint8_t kIdentityCommand = Protocol::kIdentityQuery;
inline constexpr std::uint32_t kIdentityReplyTimeoutMs = Protocol::kIdentityLimitMs;

// One identity exchange; true when the reply was read, stored and shown.
// On false nothing changes (not the names, not deviceInfo, not the port).
bool QueryDeviceInfo(LinkPort& port, LinkMode mode, FirmwarePageData& page);

// Sets escFirmwareName or cardFirmwareName from page.deviceInfo and refreshes the page.
void BuildDeviceName(LinkMode mode, FirmwarePageData& page);
