#pragma once
// The devices an update writes, and which of them each Device menu choice talks to.
#include <optional>

#include "link/LinkTypes.h"

enum class UpdateDevice { Esc, ProgramCard };

inline constexpr UpdateDevice kUpdateDevices[] = {UpdateDevice::Esc, UpdateDevice::ProgramCard};

// The device a Device menu choice talks to (fix mode is an ESC's); nothing for none.
constexpr std::optional<UpdateDevice> UpdateDeviceOf(LinkMode mode)
{
    switch (mode) {
    case LinkMode::Esc: return UpdateDevice::Esc;
    case LinkMode::ProgramCard: return UpdateDevice::ProgramCard;
    case LinkMode::None: break;
    }
    return std::nullopt;
}
