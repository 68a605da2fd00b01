#pragma once
// What the connection check finds, as data: the link's candidate ports and whether each
// opens, the other ports, and what the machine says (USB Links without a serial port, the
// user and groups, the udev rule, the services that take such ports). The text report
// (ConnectionReport) and "veldo-link doctor --json" are two ways of telling the same findings.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "link/ConnectionDiagnosis.h"
#include "platform/SSerInfo.h"
#include "platform/TranslatableText.h"

// A port-list entry with the link's ids, and what opening it showed.
struct CandidatePortFinding {
    std::string name;           // the name it is opened by ("ttyUSB0", a path); empty when the entry has none
    std::string path;           // the device it opens ("/dev/ttyUSB0"); empty without a name
    std::string devicePath;     // the port list's device path ("usb#vid_10c4&pid_ea60#0001#/dev/ttyUSB0")
    std::string description;    // the port list's friendly name
    std::optional<bool> opens;  // whether it opens; unset when it has no name and was never tried
    bool heldByUs = false;      // it counts as open because this program already has the link open on it
    std::string reason;         // why it does not open, with what to do about it
    std::string driver;         // the kernel's driver behind the port ("cp210x"); empty where unknown
};

struct UserFinding {
    std::string name;  // "?" when the user database does not know the uid
    unsigned long uid = 0;
    std::vector<std::string> groups;  // the primary group first, then the others
};

struct UdevRuleFinding {
    bool installed = false;
    std::string path;    // where it was found; empty when not installed
    bool needed = true;  // false for root, who may open every port anyway
};

// A service known to take serial ports, and whether it runs.
struct ServiceFinding {
    std::string name;         // its process name ("ModemManager")
    std::string description;  // "ModemManager (probes serial ports)"
    std::optional<int> pid;   // set while it runs
};

// What the platform can say of the machine beyond its ports (Linux: /sys, the user
// database, the udev rule folders, /proc).
struct MachineFindings {
    std::vector<PortlessLinkDevice> portlessLinks;
    UserFinding user;
    UdevRuleFinding udevRule;
    std::vector<ServiceFinding> services;
};

struct ConnectionFindings {
    std::string enumerationError;  // why the serial ports could not be listed; empty when they could
    std::vector<CandidatePortFinding> ports;
    std::size_t otherPorts = 0;
    std::optional<MachineFindings> machine;  // unset where the platform has nothing to say
};

// Gathers the findings: each candidate port is opened and closed again, unless it is the
// port this program already holds (`heldDescriptor`, -1 for none).
ConnectionFindings GatherConnectionFindings(const SSerInfoList& ports, const std::string& enumerationError = {},
                                            int heldDescriptor = -1);

// The first candidate port that opens, or null.
const CandidatePortFinding* UsablePort(const ConnectionFindings& findings);

// How a candidate port is named to the user: its path on Linux, its name on Windows.
std::string PortLabel(const CandidatePortFinding& port);

// The verdict in one sentence: "No USB Link is plugged in. ...", "The USB Link can be used (PATH).", ...
// In the process's language (platform/TranslatableText.h), as every text below.
std::string ConnectionVerdict(const ConnectionFindings& findings);

// The findings as the text report of "veldo-link doctor" and the window's connection check
// (values, paths and the system's own error texts as they are).
std::string FormatConnectionReport(const ConnectionFindings& findings);

// The platform's parts of the findings (ConnectionDiagnosisPosix.cpp, ...Win32.cpp).
namespace ConnectionFindingsParts {
// How a port named `name` is named to the user.
std::string PortLabel(const std::string& name);
// Opens the port named `name` and closes it again, filling in `port`'s opens, heldByUs and reason.
void CheckPortOpens(const std::string& name, int heldDescriptor, CandidatePortFinding& port);
// What the platform can say of the machine, or nothing.
std::optional<MachineFindings> GatherMachineFindings();
}  // namespace ConnectionFindingsParts
