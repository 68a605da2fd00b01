// veldo-link ports: one line per port-list entry, in the order of the list:
//   link|-  TAB  port name  TAB  device path  TAB  friendly name
// "link" marks the entries the link controller would take for the USB Link. With --json,
// one "port" object per entry; ports with the link's ids are opened briefly to tell
// whether they can be used.
#include <iostream>
#include <optional>

#include "cli/CliCommon.h"
#include "link/LinkPortNames.h"
#include "cli/CommandTrace.h"
#include "cli/Commands.h"
#include "cli/JsonLines.h"
#include "link/ConnectionDiagnosis.h"
#include "link/LinkSearch.h"
#include "link/LinkPort.h"
#include "link/SerialPortEnumeration.h"

namespace cli {

namespace {

constexpr const char* kIntro = "Usage: veldo-link ports [--json] [--trace FILE]\n"
                               "Lists the serial ports, one a line, with four tab-separated fields:\n"
                               "\"link\" when the port is taken for the USB Link (otherwise \"-\"), the port's\n"
                               "name, its device path and its friendly name. Ports named in VELDO_EXTRA_PORTS\n"
                               "(PATH[=VID:PID], separated by \";\") come last.\n";

constexpr OptionSpec kJsonOption{"--json", "",
                                 "one JSON object a line instead: {\"type\":\"port\", name, path, ids,\n"
                                 "device, description, link, opens, why}. Only ports with the USB Link's ids are\n"
                                 "opened to fill \"opens\" (opening another program's device, a board that\n"
                                 "resets when its port opens, is not ours to do); for the others it is null."};

Json PortObject(const SSerInfo& entry)
{
    const bool link = IsLinkDevicePath(entry.devicePath);
    const std::string name = PortNameFromFriendlyName(entry.friendlyName);
    const std::string ids = UsbIdsOf(entry.devicePath);
    Json line;
    line["type"] = "port";
    line["name"] = name;
    line["path"] = name.empty() ? Json() : Json(LinkPort::PathOf(name));
    line["ids"] = ids.empty() ? Json() : Json(ids);
    line["device"] = entry.devicePath;
    line["description"] = entry.friendlyName;
    line["link"] = link;
    line["opens"] = Json();
    line["why"] = Json();
    if (link && !name.empty()) {
        LinkPort port;
        const bool opens = port.Open(name);
        line["opens"] = opens;
        if (!opens) line["why"] = ExplainOpenFailure(LinkPort::PathOf(name), port.lastOpenError);
    }
    return line;
}

int RunPorts(CommandContext& context)
{
    // Only --json opens ports (those with the link's ids); the trace records those opens.
    if (const int status = context.StartTrace(); status != kExitOk) return status;

    SSerInfoList ports;
    try {
        EnumerateSerialPorts(ports);
    } catch (const SerialPortEnumerationError& error) {
        PrintError(error.what());
        return kExitSystemError;
    }
    for (const SSerInfo& entry : ports) {
        if (context.Json()) {
            WriteJsonLine(PortObject(entry));
            continue;
        }
        std::cout << (IsLinkDevicePath(entry.devicePath) ? "link" : "-") << '\t'
                  << PortNameFromFriendlyName(entry.friendlyName) << '\t' << entry.devicePath << '\t'
                  << entry.friendlyName << '\n';
    }
    return CheckedOutput(kExitOk);
}

}  // namespace

extern const Command kPortsCommand = {
    .name = "ports",
    .synopsis = "[--json] [--trace FILE]",
    .summary = "list the serial ports; \"link\" marks the USB Link",
    .options = {.options = {kJsonOption, kTraceOption}, .helpColumn = 10},
    .intro = kIntro,
    .notes = kExitStatusHelp,
    .run = RunPorts,
};

}  // namespace cli
