#pragma once
// Further ports named in the environment, appended after the machine's own: this is how
// the program, the command line and the tests reach a simulated device on a pty.
//   VELDO_EXTRA_PORTS="PATH[=VID:PID];PATH[=VID:PID];..."
// VID and PID are four hexadecimal digits each (10c4:ea60 when left out). White space
// around an entry, its PATH and its ids is not part of them (" /dev/pts/5 " is
// /dev/pts/5). Each entry becomes devicePath "extra#vid_XXXX&pid_YYYY#PATH" (lower-case
// hex) and friendlyName "Extra serial port (PATH)". Empty and malformed entries are left
// out, and so is every well-formed one after the first kMaxExtraPorts: each further port
// the search has to try costs it its heartbeats (1.5 s) when nothing answers there. The
// malformed and the surplus ones are named on stderr with why (ReportDroppedExtraPorts).
//
// What PATH may be depends on how ports are named where the program runs, since the port
// is opened by the name cut from the friendly name:
//   device paths (POSIX): any path without "(", ")" or "COM", which would cut it short
//     or give another port's name;
//   COM names (Windows): "COM" and a number from 1 ("COM5"), which the "COM" rule cuts
//     out whole; nothing else.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/SSerInfo.h"

inline constexpr const char* kExtraPortsVariable = "VELDO_EXTRA_PORTS";
// The most ports VELDO_EXTRA_PORTS adds (docs/COMMAND-LINE.md and veldo-link(1) state it).
inline constexpr std::size_t kMaxExtraPorts = 16;

enum class ExtraPortNaming { DevicePaths, ComNames };
#ifdef _WIN32
inline constexpr ExtraPortNaming kExtraPortNaming = ExtraPortNaming::ComNames;
#else
inline constexpr ExtraPortNaming kExtraPortNaming = ExtraPortNaming::DevicePaths;
#endif

// The entries of a VELDO_EXTRA_PORTS value, in order, at most kMaxExtraPorts. Each
// malformed or surplus entry left out adds "\"ENTRY\" left out: why" to `dropped` when
// given (an empty entry, or one of white space only, is left out silently).
SSerInfoList ParseExtraPorts(const std::string& value, ExtraPortNaming naming = kExtraPortNaming,
                             std::vector<std::string>* dropped = nullptr);

// Appends the entries of `value` (nothing when it is null) to `ports`.
void AppendExtraPorts(SSerInfoList& ports, const char* value, ExtraPortNaming naming = kExtraPortNaming);

// Writes "VELDO_EXTRA_PORTS: \"ENTRY\" left out: why" on stderr for each malformed or
// surplus entry of `value` (nothing when it is null), once for a value however often the ports are listed.
void ReportDroppedExtraPorts(const char* value, ExtraPortNaming naming = kExtraPortNaming);
