#pragma once
// The connection check's findings as JSON Lines ("veldo-link doctor --json"): one object per
// finding, each with a "type", in the order the text report tells them.
#include <vector>

#include "cli/JsonLines.h"
#include "link/ConnectionFindings.h"

namespace cli {

// "verdict" first, then "error" (when the ports could not be listed), a "port" for each
// port with the link's ids, "other-ports", and what the platform says of the machine:
// a "portless-link" for each USB Link without a serial port, "user", "udev-rule" and a
// "service" for each service known to take serial ports.
std::vector<Json> ConnectionFindingsJson(const ConnectionFindings& findings);

}  // namespace cli
