#pragma once
// Why the USB Link cannot be used, in words a user can act on: the reason a port with the
// link's ids could not be opened, the process that holds it, a link whose USB device has
// no serial port because another driver claimed it, and the whole picture for
// "veldo-link doctor" and the window's connection check.
//
// Linux: it reads /proc and /sys (roots given for tests). Elsewhere the process and USB
// look-ups find nothing and the texts say only what the open failure says.
#include <string>
#include <vector>

#include "platform/SSerInfo.h"
#include "platform/SerialLine.h"
#include "platform/TranslatableText.h"

struct PortHolder {
    int pid = 0;
    std::string name;  // the process's command name
};

// The processes other than this one that have the device at `devicePath` open (compared
// by device number through /proc/PID/fd). Only processes whose descriptors this user may
// read are found.
std::vector<PortHolder> FindPortHolders(const std::string& devicePath, const std::string& procRoot = "/proc");

// The running processes whose command name is `name` (none where there is no /proc).
std::vector<int> ProcessesNamed(const std::string& name, const std::string& procRoot = "/proc");

// Where the udev rule is looked for, and the rule file's name.
inline constexpr const char* kUdevRuleName = "60-veldo-link.rules";
std::vector<std::string> UdevRuleFolders();
// Where the udev rule is installed, the first of `folders` that has it; empty when none does.
std::string InstalledUdevRule(const std::vector<std::string>& folders = UdevRuleFolders());

// "cannot open /dev/ttyUSB0: permission denied. ..." with what to do about it. The udev
// rule is advised only for a port that is a USB device (as sysfs under `sysRoot` says),
// since it matches the link's USB ids and nothing else, and only while it is not installed
// in one of `udevRuleFolders`: once it is, the port is denied to a user who is not logged
// in at the computer's own seat (the rule's access goes to that user alone), and joining
// the port's group or logging in there is what helps.
std::string ExplainOpenFailure(const std::string& devicePath, const SerialLine::OpenError& error,
                               const std::string& procRoot = "/proc", const std::string& sysRoot = "/sys",
                               const std::vector<std::string>& udevRuleFolders = UdevRuleFolders());

// The kernel's driver behind the terminal at `devicePath` (a symbolic link is followed), as
// sysfs under `sysRoot` names it: /sys/class/tty/NAME/device/driver ("cp210x", "ftdi_sio");
// empty where there is none (a pseudo-terminal) or no sysfs (Windows).
std::string PortDriver(const std::string& devicePath, const std::string& sysRoot = "/sys");

// A USB device with the link's ids that has no serial port.
struct PortlessLinkDevice {
    std::string sysfsName;  // such as "1-1.2"
    std::string ids;        // "10c4:ea60"
    std::string product;    // the device's product string, when it has one
    std::string driver;     // the driver bound to its interface ("usbfs" when a program claimed it), or empty
};

std::vector<PortlessLinkDevice> FindPortlessLinkDevices(const std::string& sysRoot = "/sys");

// "the USB Link ... is plugged in but has no serial port: ..." with what to do about it.
std::string ExplainPortlessLinkDevice(const PortlessLinkDevice& device);

// The name under which a port-list entry is opened ("ttyUSB0", a path for extra ports).
std::string PortNameOfEntry(const SSerInfo& entry);

// The full report of "veldo-link doctor": first its verdict on a line of its own ("No USB
// Link is plugged in.", "The USB Link can be used (PATH).", ...), then the link's candidate ports and whether each can
// be opened (each is opened and closed again), USB devices without a port, the user's
// groups, the udev rule, and the services known to take such ports. A port this program
// already holds (`heldDescriptor`, -1 for none) is reported as open, not opened again.
// The findings it tells are in ConnectionFindings.h; the text is made in ConnectionReportText.cpp.
// The texts of this file are in the process's language (platform/TranslatableText.h).
std::string ConnectionReport(const SSerInfoList& ports, const std::string& enumerationError = {},
                             int heldDescriptor = -1);
