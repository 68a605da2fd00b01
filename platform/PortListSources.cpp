#include "platform/PortListSources.h"

#include <cstdio>

std::string SetupApiFailureMessage(InterfaceStep step, std::uint32_t error)
{
    const char* call = "SetupDiGetClassDevs";
    switch (step) {
    case InterfaceStep::OpenSet: break;
    case InterfaceStep::Enumerate: call = "SetupDiEnumDeviceInterfaces"; break;
    case InterfaceStep::GetPath: call = "SetupDiGetDeviceInterfaceDetail"; break;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s failed. (err=%lx)", call, static_cast<unsigned long>(error));
    return text;
}
