// The connection check's findings as the text of "veldo-link doctor" and the window's
// connection check: the verdict first, so that the answer is the first thing read.
#include <sstream>

#include "link/ConnectionDiagnosis.h"
#include "link/ConnectionFindings.h"

namespace {

std::string OpenVerdictText(const CandidatePortFinding& port)
{
    if (port.heldByUs) return "yes, this program has the link open on it";
    return port.opens == true ? "yes" : "no, " + port.reason;
}

void WriteMachine(std::ostream& out, const MachineFindings& machine)
{
    out << "USB Links without a serial port: " << machine.portlessLinks.size() << "\n";
    for (const PortlessLinkDevice& device : machine.portlessLinks) out << "  " << ExplainPortlessLinkDevice(device) << "\n";

    const UserFinding& user = machine.user;
    out << "\nUser: " << user.name << " (uid " << user.uid << ")\n" << "Groups: ";
    for (std::size_t i = 0; i < user.groups.size(); ++i) out << (i > 0 ? ", " : "") << user.groups[i] << (i == 0 ? " (primary)" : "");
    out << "\n";

    const UdevRuleFinding& rule = machine.udevRule;
    out << "Udev rule " << kUdevRuleName << ": " << (rule.installed ? "installed as " + rule.path : "not installed")
        << (rule.needed ? "" : " (it does not matter for root, who may open every port)") << "\n";

    for (const ServiceFinding& service : machine.services) {
        out << service.description << ": "
            << (service.pid ? "running, process " + std::to_string(*service.pid) : "not running") << "\n";
    }
}

}  // namespace

std::string FormatConnectionReport(const ConnectionFindings& findings)
{
    std::ostringstream out;
    out << ConnectionVerdict(findings) << "\n";
    out << "\nVELDO USB Link connection check\n\n";
    if (!findings.enumerationError.empty()) {
        out << "The serial ports could not be listed: " << findings.enumerationError << "\n\n";
    }
    out << "Ports with the USB Link's ids: " << findings.ports.size() << "\n";
    for (const CandidatePortFinding& port : findings.ports) {
        out << "  " << PortLabel(port) << "  " << port.description << "\n"
            << "    " << port.devicePath << "\n";
        if (port.opens.has_value()) out << "    opens: " << OpenVerdictText(port) << "\n";
    }
    out << "Other serial ports: " << findings.otherPorts << " (veldo-link ports lists them)\n";
    if (findings.machine) WriteMachine(out, *findings.machine);
    return out.str();
}

std::string ConnectionReport(const SSerInfoList& ports, const std::string& enumerationError, int heldDescriptor)
{
    return FormatConnectionReport(GatherConnectionFindings(ports, enumerationError, heldDescriptor));
}
