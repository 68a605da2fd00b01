#include "platform/LibSerialPortSource.h"

#include <libserialport.h>

#include <cstdio>
#include <cstdlib>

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

bool LibSerialPortSource::OpenInterfaceSet(std::uint32_t& error)
{
    ports_.clear();
    struct sp_port** list = nullptr;
    const enum sp_return result = sp_list_ports(&list);
    if (result != SP_OK) {
        error = static_cast<std::uint32_t>(result == SP_ERR_FAIL ? sp_last_error_code() : -result);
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
                                  usb ? sp_get_port_usb_serial(port) : nullptr,
                                  transport == SP_TRANSPORT_BLUETOOTH));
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
