#pragma once
// The machine's own sources for the port enumeration's strategies (link/SerialPortEnumeration.h).
// POSIX (SystemPortListSourcesPosix.cpp): libserialport's list as device interfaces, a
// version that selects them, and no registry. Windows (PortListSourcesWin32.h): the
// operating system's version, SetupAPI's COM-port interfaces and the registry.
#include <memory>

#include "platform/PortListSources.h"

struct SystemPortListSources {
    std::unique_ptr<OsVersionSource> version;
    std::unique_ptr<DeviceInterfaceSource> interfaces;
    std::unique_ptr<RegistrySource> registry;
};

SystemPortListSources MakeSystemPortListSources();
