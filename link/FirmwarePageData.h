#pragma once
// The firmware page's data that the link and the update procedures exchange through it.
// Held by the page; Qt-free so that the core, the command line and the tests share it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "link/DeviceInfo.h"

struct FirmwarePageData {
    std::string selectedFileName;                       // file of the last accepted start click
    std::atomic<std::int32_t> cardUpdateRequested{0};   // raised by the page, cleared by the worker
    std::atomic<std::int32_t> escUpdateRequested{0};
    std::string escFirmwareName;                        // "Now Firmware" of the ESC section (edit 1055)
    std::string cardFirmwareName;                       // "Now Firmware" of the card section (edit 1062)
    DeviceInfo deviceInfo;                              // the last identity reply

    // Rewrites the page's edits from the fields above (the window sets it).
    std::function<void()> refresh;
    void Refresh() const { if (refresh) refresh(); }
};
