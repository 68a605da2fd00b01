// The connection check's findings as the text of "veldo-link doctor" and the window's
// connection check: the verdict first, so that the answer is the first thing read.
#include <sstream>

#include "link/ConnectionDiagnosis.h"
#include "link/ConnectionFindings.h"

namespace {

// The report's words in the process's language; values, paths and the system's texts stay.
struct ReportWords {
    std::string operator()(const char* english) const { return TranslatedText("ConnectionCheck", english); }
    // The sentence is translated first and the values are put in afterwards, so a path or a system
    // text containing English words is not looked up itself. The translation has to keep the %1
    // and %2 marks for the values to land in.
    std::string operator()(const char* english, std::initializer_list<std::string> values) const
    {
        return FillText((*this)(english), values);
    }
};

// A port held by this program is answered first, as its reason is empty. An unset `opens` would
// compare unequal to true and read as "no", so the caller asks only when it has a value.
std::string OpenVerdictText(const CandidatePortFinding& port, const ReportWords& words)
{
    if (port.heldByUs) return words(VELDO_TEXT("ConnectionCheck", "yes, this program has the link open on it"));
    return port.opens == true ? words(VELDO_TEXT("ConnectionCheck", "yes"))
                              : words(VELDO_TEXT("ConnectionCheck", "no, %1"), {port.reason});
}

void WriteMachine(std::ostream& out, const MachineFindings& machine, const ReportWords& words)
{
    out << words(VELDO_TEXT("ConnectionCheck", "USB Links without a serial port: %1"),
                 {std::to_string(machine.portlessLinks.size())})
        << "\n";
    for (const PortlessLinkDevice& device : machine.portlessLinks)
        out << "  " << ExplainPortlessLinkDevice(device) << "\n";

    const UserFinding& user = machine.user;
    out << "\n"
        << words(VELDO_TEXT("ConnectionCheck", "User: %1 (uid %2)"), {user.name, std::to_string(user.uid)}) << "\n";
    std::string groups;
    for (std::size_t i = 0; i < user.groups.size(); ++i) {
        if (i > 0) groups += ", ";
        groups += i == 0 ? words(VELDO_TEXT("ConnectionCheck", "%1 (primary)"), {user.groups[i]}) : user.groups[i];
    }
    out << words(VELDO_TEXT("ConnectionCheck", "Groups: %1"), {groups}) << "\n";

    const UdevRuleFinding& rule = machine.udevRule;
    out << words(VELDO_TEXT("ConnectionCheck", "Udev rule %1: %2"),
                 {kUdevRuleName, rule.installed ? words(VELDO_TEXT("ConnectionCheck", "installed as %1"), {rule.path})
                                                : words(VELDO_TEXT("ConnectionCheck", "not installed"))})
        << (rule.needed
                ? ""
                : words(VELDO_TEXT("ConnectionCheck", " (it does not matter for root, who may open every port)")))
        << "\n";

    for (const ServiceFinding& service : machine.services) {
        out << service.description << ": "
            << (service.pid
                    ? words(VELDO_TEXT("ConnectionCheck", "running, process %1"), {std::to_string(*service.pid)})
                    : words(VELDO_TEXT("ConnectionCheck", "not running")))
            << "\n";
    }
}

}  // namespace

std::string FormatConnectionReport(const ConnectionFindings& findings)
{
    const ReportWords words;
    std::ostringstream out;
    out << ConnectionVerdict(findings) << "\n";
    out << "\n" << words(VELDO_TEXT("ConnectionCheck", "VELDO USB Link connection check")) << "\n\n";
    if (!findings.enumerationError.empty()) {
        out << words(VELDO_TEXT("ConnectionCheck", "The serial ports could not be listed: %1"),
                     {findings.enumerationError})
            << "\n\n";
    }
    out << words(VELDO_TEXT("ConnectionCheck", "Ports with the USB Link's ids: %1"),
                 {std::to_string(findings.ports.size())})
        << "\n";
    for (const CandidatePortFinding& port : findings.ports) {
        out << "  " << PortLabel(port) << "  " << port.description << "\n"
            << "    " << port.devicePath << "\n";
        if (!port.driver.empty())
            out << "    " << words(VELDO_TEXT("ConnectionCheck", "driver: %1"), {port.driver}) << "\n";
        if (port.opens.has_value())
            out << "    " << words(VELDO_TEXT("ConnectionCheck", "opens: %1"), {OpenVerdictText(port, words)}) << "\n";
    }
    out << words(VELDO_TEXT("ConnectionCheck", "Other serial ports: %1 (veldo-link ports lists them)"),
                 {std::to_string(findings.otherPorts)})
        << "\n";
    if (findings.machine) WriteMachine(out, *findings.machine, words);
    return out.str();
}

// Gathers and formats in one call. `heldDescriptor` is the descriptor of a link this program has
// open, negative for none; it lets the check tell its own claim on a port from another program's.
std::string ConnectionReport(const SSerInfoList& ports, const std::string& enumerationError, int heldDescriptor)
{
    return FormatConnectionReport(GatherConnectionFindings(ports, enumerationError, heldDescriptor));
}
