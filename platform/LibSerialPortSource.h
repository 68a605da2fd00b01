#pragma once
// The machine's serial ports as a list of device interfaces, read with libserialport.
// A USB port gets the device path "usb#vid_XXXX&pid_YYYY#SERIAL#PATH" (lower-case hex,
// so the ids never stand at position 0) and the friendly name "DESCRIPTION (NAME)",
// NAME being the port's name under /dev (for instance ttyUSB0). Other ports get
// "native#PATH" or "bluetooth#PATH" and the same kind of friendly name. A port without
// a description has no friendly name either and is left out by the enumeration.
// Failures are told in the system's terms, not SetupAPI's: on Linux a failed listing reads
// "libserialport could not open /sys/class/tty, the system's list of serial ports (sysfs):
// No such file or directory (errno 2)".
#include <string>
#include <vector>

#include "platform/PortListSources.h"

class LibSerialPortSource final : public DeviceInterfaceSource {
public:
    bool OpenInterfaceSet(std::uint32_t& error) override;
    bool EnumInterface(std::uint32_t index, std::uint32_t& error) override;
    bool GetInterfacePath(std::uint32_t index, std::string& path, std::uint32_t& error) override;
    bool GetFriendlyName(std::uint32_t index, std::string& name) override;
    bool GetDescription(std::uint32_t index, std::string& description) override;
    void CloseInterfaceSet() override;
    std::string FailureMessage(InterfaceStep step, std::uint32_t index, std::uint32_t error) const override;

    // Why libserialport's listing failed, from its result (an sp_return) and, for
    // SP_ERR_FAIL, the system's error number (exposed for tests).
    static std::string ListingFailure(int result, int systemError);

    struct Port {
        std::string path;
        std::string friendlyName;
        std::string description;
        bool hasDescription = false;
    };

    // The entry for one port as listed by libserialport (exposed for tests).
    static Port Describe(const std::string& portPath, const char* description, bool usb, int vid, int pid,
                         const char* serial, bool bluetooth);

private:
    std::vector<Port> ports_;
    std::string listingFailure_;  // why the last OpenInterfaceSet failed
};
