#include "cli/ConnectionFindingsJson.h"
#include "link/LinkPortNames.h"

#include "link/LinkSearch.h"

namespace cli {

namespace {

// A missing text is null, so that every object of a type has the same keys.
Json TextOrNull(const std::string& text)
{
    return text.empty() ? Json() : Json(text);
}

Json PortJson(const CandidatePortFinding& port)
{
    Json line;
    line["type"] = "port";
    line["name"] = TextOrNull(port.name);
    line["path"] = TextOrNull(port.path);
    line["ids"] = TextOrNull(UsbIdsOf(port.devicePath));
    line["device"] = port.devicePath;
    line["description"] = port.description;
    line["driver"] = TextOrNull(port.driver);
    line["opens"] = port.opens ? Json(*port.opens) : Json();
    line["why"] = port.opens == false ? Json(port.reason) : Json();
    return line;
}

Json PortlessLinkJson(const PortlessLinkDevice& device)
{
    Json line;
    line["type"] = "portless-link";
    line["sysfs"] = device.sysfsName;
    line["ids"] = device.ids;
    line["product"] = TextOrNull(device.product);
    line["driver"] = TextOrNull(device.driver);
    line["advice"] = ExplainPortlessLinkDevice(device);
    return line;
}

void AddMachine(std::vector<Json>& lines, const MachineFindings& machine)
{
    for (const PortlessLinkDevice& device : machine.portlessLinks) lines.push_back(PortlessLinkJson(device));

    Json user;
    user["type"] = "user";
    user["name"] = machine.user.name;
    user["uid"] = machine.user.uid;
    user["groups"] = machine.user.groups;
    // The user and the rule get one line each even when nothing is installed, unlike the links and
    // services, which may give none.
    lines.push_back(user);

    Json rule;
    rule["type"] = "udev-rule";
    rule["installed"] = machine.udevRule.installed;
    rule["path"] = TextOrNull(machine.udevRule.path);
    rule["needed"] = machine.udevRule.needed;
    lines.push_back(rule);

    for (const ServiceFinding& found : machine.services) {
        Json service;
        service["type"] = "service";
        service["name"] = found.name;
        service["description"] = found.description;
        // Both keys come from the same optional, so a null pid goes with running false.
        service["running"] = found.pid.has_value();
        service["pid"] = found.pid ? Json(*found.pid) : Json();
        lines.push_back(service);
    }
}

}  // namespace

std::vector<Json> ConnectionFindingsJson(const ConnectionFindings& findings)
{
    std::vector<Json> lines;
    Json verdict;
    verdict["type"] = "verdict";
    // The same test decides the doctor command's exit status, so keep the two in step.
    verdict["usable"] = UsablePort(findings) != nullptr;
    verdict["text"] = ConnectionVerdict(findings);
    lines.push_back(verdict);

    // A failed listing adds a line but ends nothing: the lines after it are still written.
    if (!findings.enumerationError.empty()) {
        Json error;
        error["type"] = "error";
        error["message"] = "The serial ports could not be listed: " + findings.enumerationError;
        lines.push_back(error);
    }
    for (const CandidatePortFinding& port : findings.ports) lines.push_back(PortJson(port));

    Json others;
    others["type"] = "other-ports";
    others["count"] = findings.otherPorts;
    lines.push_back(others);

    if (findings.machine) AddMachine(lines, *findings.machine);
    return lines;
}

}  // namespace cli
