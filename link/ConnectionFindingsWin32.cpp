// The connection check's findings on Windows: the ports opened; nothing is known of groups,
// udev rules or services there.
#include "link/ConnectionFindings.h"

#include "link/ConnectionDiagnosis.h"
#include "link/LinkPort.h"

std::string ConnectionFindingsParts::PortLabel(const std::string& name)
{
    return name;
}

void ConnectionFindingsParts::CheckPortOpens(const std::string& name, int heldDescriptor, CandidatePortFinding& port)
{
    LinkPort link;
    port.opens = link.Open(name);
    if (*port.opens) return;
    if (heldDescriptor >= 0 && link.lastOpenError.failure == SerialLine::OpenFailure::Busy) {
        // Windows cannot tell whose claim it is: ours is the likely one.
        port.reason = "it is in use (this program has a port open)";
        return;
    }
    port.reason = ExplainOpenFailure(LinkPort::PathOf(name), link.lastOpenError);
}

std::optional<MachineFindings> ConnectionFindingsParts::GatherMachineFindings()
{
    return std::nullopt;
}
