#pragma once
// Further ports named in the environment, appended after the machine's own: this is how
// the program, the command line and the tests reach a simulated device on a pty.
//   VELDO_EXTRA_PORTS="PATH[=VID:PID];PATH[=VID:PID];..."
// VID and PID are four hexadecimal digits each (10c4:ea60 when left out). Each entry
// becomes devicePath "extra#vid_XXXX&pid_YYYY#PATH" (lower-case hex) and friendlyName
// "Extra serial port (PATH)". Empty and malformed entries are left out; a PATH holding
// "(", ")" or "COM" is malformed, as the port name cut from the friendly name would not be it.
#include <string>

#include "platform/SSerInfo.h"

inline constexpr const char* kExtraPortsVariable = "VELDO_EXTRA_PORTS";

// The entries of a VELDO_EXTRA_PORTS value, in order.
SSerInfoList ParseExtraPorts(const std::string& value);

// Appends the entries of `value` (nothing when it is null) to `ports`.
void AppendExtraPorts(SSerInfoList& ports, const char* value);
