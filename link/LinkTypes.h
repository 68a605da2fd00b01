#pragma once
#include <cstdint>

// Which device the link is to talk to (chosen in the Device menu).
enum class LinkMode : std::uint8_t { None = 0, Esc = 1, ProgramCard = 2 };

// How far the connection goes.
enum class LinkState : std::uint8_t {
    Disconnected = 0,    // the link's serial port is not open
    UsbConnected = 1,    // port open, the chosen device does not answer
    DeviceConnected = 2  // device answered its heartbeat and was identified
};
