#pragma once
// Lists the serial ports into LinkPort::ports. Failures raise SerialPortEnumerationError
// carrying the message text; entries found before the failure stay in the list.
#include <stdexcept>
#include <string>

#include "link/LinkPort.h"

class SerialPortEnumerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Production enumeration: the machine's serial ports, then the ports of VELDO_EXTRA_PORTS.
void EnumerateSerialPorts(LinkPort& port);
