#pragma once
// The real Windows sources of the port enumeration's strategies (built only for Windows):
//   the version from RtlGetVersion (GetVersionExW when ntdll lacks it), which does not
//     lie about versions after 8.1 as GetVersionExW does;
//   strategy A's device interfaces from SetupAPI: the present interfaces of the COM-port
//     class, each path read into a buffer of kMaxDevicePathChars characters (a longer one
//     fails with ERROR_INSUFFICIENT_BUFFER), its device's friendly name and description;
//   strategy C's registry through RegOpenKeyEx, RegEnumKeyEx and RegQueryValueEx.
// Text comes back as UTF-8.
#include <memory>
#include <string>

#include "platform/PortListSources.h"

class Win32OsVersionSource final : public OsVersionSource {
public:
    bool GetVersion(OsVersion& version, std::uint32_t& error) override;
};

class SetupApiInterfaceSource final : public DeviceInterfaceSource {
public:
    SetupApiInterfaceSource();
    ~SetupApiInterfaceSource() override;

    bool OpenInterfaceSet(std::uint32_t& error) override;
    bool EnumInterface(std::uint32_t index, std::uint32_t& error) override;
    bool GetInterfacePath(std::uint32_t index, std::string& path, std::uint32_t& error) override;
    bool GetFriendlyName(std::uint32_t index, std::string& name) override;
    bool GetDescription(std::uint32_t index, std::string& description) override;
    void CloseInterfaceSet() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

class Win32RegistrySource final : public RegistrySource {
public:
    bool OpenKey(Key parent, const std::string& name, Key& key) override;
    bool EnumKey(Key key, std::uint32_t index, std::string& name) override;
    bool QueryValue(Key key, const std::string& name, std::string& value) override;
    void CloseKey(Key key) override;
};
