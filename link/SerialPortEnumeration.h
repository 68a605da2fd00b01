#pragma once
// Lists the serial ports into a port list of the caller's. Failures raise
// SerialPortEnumerationError carrying the message text; entries found before the failure
// stay in the list.
#include <stdexcept>
#include <string>

#include "platform/PortListSources.h"
#include "platform/SSerInfo.h"

class SerialPortEnumerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Production enumeration: empties `ports`, then lists the machine's serial ports and the
// ports of VELDO_EXTRA_PORTS into it.
void EnumerateSerialPorts(SSerInfoList& ports);

// The three strategies over their sources. Each appends to `ports` and throws
// SerialPortEnumerationError with its message on failure; the entries appended before stay.
// Strategy A's messages are its source's words for the step that failed
// (DeviceInterfaceSource::FailureMessage: SetupAPI's on Windows, libserialport's and the
// system's on Linux).
void EnumeratePortsByInterfaces(SSerInfoList& ports, DeviceInterfaceSource& source);
void EnumeratePortsFixedList(SSerInfoList& ports);
void EnumeratePortsFromRegistry(SSerInfoList& ports, RegistrySource& registry);

// Empties `ports` and runs the strategy that the reported version selects.
void EnumerateSerialPorts(SSerInfoList& ports, OsVersionSource& version, DeviceInterfaceSource& interfaces,
                          RegistrySource& registry);
