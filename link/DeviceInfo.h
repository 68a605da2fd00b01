#pragma once
#include <array>
#include <cstdint>

// The device's identity reply: bytes 0..6 are filled, byte 7 is never interpreted.
struct DeviceInfo {
    // The reply's bytes 0 to 6, in the order the device sends them.
    using ReplyBytes = std::array<std::uint8_t, 7>;

    std::uint8_t model = 0;        // ESC model code
    std::uint8_t family = 0;       // ESC family code
    std::uint8_t edition = 0;      // ESC firmware edition code
    std::uint8_t escVersion = 0;   // ESC version in tenths above 1.0
    std::uint8_t cardMarker = 0;   // 0x85 marks program card version 1.31
    std::uint8_t cardVersion = 0;  // program card version in tenths above 1.0
    std::uint8_t reserved6 = 0;
    std::uint8_t reserved7 = 0;

    // Which field each byte of the reply fills, both ways: the identity query stores a
    // reply, the command line shows the bytes as they came.
    void StoreReply(const ReplyBytes& reply)
    {
        model = reply[0];
        family = reply[1];
        edition = reply[2];
        escVersion = reply[3];
        cardMarker = reply[4];
        cardVersion = reply[5];
        reserved6 = reply[6];
    }
    ReplyBytes Reply() const { return {model, family, edition, escVersion, cardMarker, cardVersion, reserved6}; }
};
static_assert(sizeof(DeviceInfo) == 8);
