#pragma once
// Which entries of the serial port list are the USB Link, and what a port is called: the
// rules the link's search, the connection check and the command line's port listing share.
#include <string>

// True for a port-list entry whose device path carries one of the link's USB ids.
bool IsLinkDevicePath(const std::string& devicePath);
// The port name cut from an entry's friendly name ("COM3", "ttyUSB0", a path for extra
// ports); empty when it holds none.
std::string PortNameFromFriendlyName(const std::string& friendlyName);
// "10c4:ea60" from a device path that carries "vid_10c4&pid_ea60"; empty without USB ids.
std::string UsbIdsOf(const std::string& devicePath);
