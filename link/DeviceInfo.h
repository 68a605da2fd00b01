#pragma once
#include <cstdint>

// The device's identity reply: bytes 0..6 are filled, byte 7 is never interpreted.
struct DeviceInfo {
    std::uint8_t model = 0;        // ESC model code
    std::uint8_t family = 0;       // ESC family code
    std::uint8_t edition = 0;      // ESC firmware edition code
    std::uint8_t escVersion = 0;   // ESC version in tenths above 1.0
    std::uint8_t cardMarker = 0;   // 0x85 marks program card version 1.31
    std::uint8_t cardVersion = 0;  // program card version in tenths above 1.0
    std::uint8_t reserved6 = 0;
    std::uint8_t reserved7 = 0;
};
static_assert(sizeof(DeviceInfo) == 8);
