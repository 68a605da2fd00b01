// The parts of gathering the connection check's findings that hold on every platform.
#include "link/ConnectionFindings.h"
#include "link/LinkPortNames.h"

#include "link/LinkPort.h"

// Sorts the port list into candidates, which are each tried, and other ports, which are only
// counted. The platform's part is gathered once at the end, whatever the ports showed.
ConnectionFindings GatherConnectionFindings(const SSerInfoList& ports, const std::string& enumerationError,
                                            int heldDescriptor)
{
    ConnectionFindings findings;
    findings.enumerationError = enumerationError;
    for (const SSerInfo& entry : ports) {
        if (!IsLinkDevicePath(entry.devicePath)) {
            ++findings.otherPorts;
            continue;
        }
        CandidatePortFinding port;
        port.name = PortNameOfEntry(entry);
        port.devicePath = entry.devicePath;
        port.description = entry.friendlyName;
        // A nameless entry cannot be tried, so `opens` stays unset. It is still added to the list,
        // which makes the verdict say that the link cannot be used rather than that none is
        // plugged in.
        if (!port.name.empty()) {
            port.path = LinkPort::PathOf(port.name);
            ConnectionFindingsParts::CheckPortOpens(port.name, heldDescriptor, port);
        }
        findings.ports.push_back(std::move(port));
    }
    findings.machine = ConnectionFindingsParts::GatherMachineFindings();
    return findings;
}

// The pointer leads into findings.ports, so it is valid only while `findings` lives and its list
// is unchanged.
const CandidatePortFinding* UsablePort(const ConnectionFindings& findings)
{
    for (const CandidatePortFinding& port : findings.ports) {
        // Compared with true because `opens` is optional: testing it alone would also accept a
        // port that was tried and failed.
        if (port.opens == true) return &port;
    }
    return nullptr;
}

std::string PortLabel(const CandidatePortFinding& port)
{
    return port.name.empty() ? "(no port name)" : ConnectionFindingsParts::PortLabel(port.name);
}

std::string ConnectionVerdict(const ConnectionFindings& findings)
{
    const auto text = [](const char* english) { return TranslatedText("ConnectionCheck", english); };
    if (const CandidatePortFinding* usable = UsablePort(findings)) {
        return FillText(text(VELDO_TEXT("ConnectionCheck", "The USB Link can be used (%1).")), {PortLabel(*usable)});
    }
    if (!findings.ports.empty())
        return text(VELDO_TEXT("ConnectionCheck", "The USB Link cannot be used: why is said below."));
    if (findings.machine && !findings.machine->portlessLinks.empty()) {
        return text(
            VELDO_TEXT("ConnectionCheck", "A USB Link is plugged in, but it has no serial port: why is said below."));
    }
    if (!findings.enumerationError.empty())
        return text(VELDO_TEXT("ConnectionCheck", "No USB Link was found: the serial ports could not be listed."));
    return text(
        VELDO_TEXT("ConnectionCheck",
                   "No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again."));
}
