#include "platform/LibSerialPortSource.h"

#include <libserialport.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string HexId(int id)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(id) & 0xFFFFu);
    return text;
}

// The port's name under /dev: what follows "/dev/", or the whole path otherwise.
std::string NameUnderDev(const std::string& path)
{
    const std::string dev = "/dev/";
    return path.compare(0, dev.size(), dev) == 0 ? path.substr(dev.size()) : path;
}

// The description as it stands in a friendly name. The port name is cut from the friendly
// name at its first "COM" or its last parentheses, so neither may come from the description:
// "USB COM Port (v2)" becomes "USB Com Port [v2]".
std::string FriendlyDescription(std::string text)
{
    for (std::size_t at = text.find("COM"); at != std::string::npos; at = text.find("COM", at + 3))
        text.replace(at, 3, "Com");
    for (char& c : text) {
        if (c == '(') c = '[';
        if (c == ')') c = ']';
    }
    return text;
}

}  // namespace

LibSerialPortSource::Port LibSerialPortSource::Describe(const std::string& portPath, const char* description, bool usb,
                                                        int vid, int pid, const char* serial, bool bluetooth)
{
    Port port;
    if (usb) {
        const std::string head = "usb#vid_" + HexId(vid) + "&pid_" + HexId(pid) + "#";
        const std::string tail = "#" + portPath;
        // '#' separates the fields, so none may stand inside the serial number; the
        // serial is shortened so that the whole path fits the enumeration's limit.
        std::string cleanSerial = serial ? serial : "";
        for (char& c : cleanSerial)
            if (c == '#') c = '_';
        const std::size_t fixed = head.size() + tail.size();
        if (fixed + cleanSerial.size() > kMaxDevicePathChars)
            cleanSerial.resize(fixed < kMaxDevicePathChars ? kMaxDevicePathChars - fixed : 0);
        port.path = head + cleanSerial + tail;
    } else {
        port.path = (bluetooth ? "bluetooth#" : "native#") + portPath;
    }
    if (description != nullptr) {
        port.hasDescription = true;
        port.description = description;
        port.friendlyName = FriendlyDescription(port.description) + " (" + NameUnderDev(portPath) + ")";
    }
    return port;
}

std::string LibSerialPortSource::ListingFailure(int result, int systemError)
{
    switch (result) {
    case SP_ERR_FAIL: {
        const std::string why =
            std::string(std::strerror(systemError)) + " (errno " + std::to_string(systemError) + ")";
#ifdef __linux__
        // libserialport lists a Linux system's serial ports from this folder of sysfs; an
        // SP_ERR_FAIL of its listing is a failure to open it.
        return "libserialport could not open /sys/class/tty, the system's list of serial ports (sysfs): " + why;
#else
        return "libserialport could not list the system's serial ports: " + why;
#endif
    }
    case SP_ERR_MEM: return "libserialport ran out of memory while listing the system's serial ports";
    case SP_ERR_SUPP: return "libserialport cannot list the serial ports of this system";
    default: break;
    }
    return "libserialport could not list the system's serial ports (error " + std::to_string(result) + ")";
}

bool LibSerialPortSource::OpenInterfaceSet(std::uint32_t& error)
{
    ports_.clear();
    listingFailure_.clear();
    struct sp_port** list = nullptr;
    const enum sp_return result = sp_list_ports(&list);
    if (result != SP_OK) {
        // The system's error number is libserialport's last error code: read it at once.
        const int systemError = result == SP_ERR_FAIL ? sp_last_error_code() : 0;
        error = static_cast<std::uint32_t>(result == SP_ERR_FAIL ? systemError : -result);
        listingFailure_ = ListingFailure(result, systemError);
        return false;
    }
    for (int i = 0; list[i] != nullptr; ++i) {
        struct sp_port* port = list[i];
        const char* name = sp_get_port_name(port);
        if (name == nullptr) continue;
        const enum sp_transport transport = sp_get_port_transport(port);
        int vid = 0;
        int pid = 0;
        const bool usb = transport == SP_TRANSPORT_USB && sp_get_port_usb_vid_pid(port, &vid, &pid) == SP_OK;
        ports_.push_back(Describe(name, sp_get_port_description(port), usb, vid, pid,
                                  usb ? sp_get_port_usb_serial(port) : nullptr, transport == SP_TRANSPORT_BLUETOOTH));
    }
    sp_free_port_list(list);
    return true;
}

bool LibSerialPortSource::EnumInterface(std::uint32_t index, std::uint32_t& error)
{
    if (index < ports_.size()) return true;
    error = kErrorNoMoreItems;
    return false;
}

bool LibSerialPortSource::GetInterfacePath(std::uint32_t index, std::string& path, std::uint32_t& error)
{
    if (index >= ports_.size()) {
        error = kErrorNoMoreItems;
        return false;
    }
    path = ports_[index].path;
    return true;
}

bool LibSerialPortSource::GetFriendlyName(std::uint32_t index, std::string& name)
{
    if (index >= ports_.size() || !ports_[index].hasDescription) return false;
    name = ports_[index].friendlyName;
    return true;
}

bool LibSerialPortSource::GetDescription(std::uint32_t index, std::string& description)
{
    if (index >= ports_.size() || !ports_[index].hasDescription) return false;
    description = ports_[index].description;
    return true;
}

void LibSerialPortSource::CloseInterfaceSet()
{
    ports_.clear();
}

std::string LibSerialPortSource::FailureMessage(InterfaceStep step, std::uint32_t index, std::uint32_t error) const
{
    switch (step) {
    case InterfaceStep::OpenSet:
        return listingFailure_.empty() ? ListingFailure(SP_ERR_FAIL, static_cast<int>(error)) : listingFailure_;
    case InterfaceStep::Enumerate: break;
    case InterfaceStep::GetPath:
        if (error == kErrorInsufficientBuffer && index < ports_.size()) {
            return "the serial port " + ports_[index].path + " has a device path longer than " +
                   std::to_string(kMaxDevicePathChars) + " characters";
        }
        break;
    }
    return "the system's serial ports could not be listed past entry " + std::to_string(index) + " (error " +
           std::to_string(error) + ")";
}
