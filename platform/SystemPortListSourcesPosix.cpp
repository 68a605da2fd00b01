#include "platform/SystemPortListSources.h"

#include "platform/LibSerialPortSource.h"

namespace {

// Our platform has device interfaces: it reports a version that selects strategy A.
class InterfacePlatformVersion final : public OsVersionSource {
public:
    bool GetVersion(OsVersion& version, std::uint32_t&) override
    {
        version.major = 5;
        version.platformId = kPlatformWin32Nt;
        return true;
    }
};

// No registry here; never consulted since the version selects strategy A.
class NoRegistry final : public RegistrySource {
public:
    bool OpenKey(Key, const std::string&, Key&) override { return false; }
    bool EnumKey(Key, std::uint32_t, std::string&) override { return false; }
    bool QueryValue(Key, const std::string&, std::string&) override { return false; }
    void CloseKey(Key) override {}
};

}  // namespace

SystemPortListSources MakeSystemPortListSources()
{
    return {std::make_unique<InterfacePlatformVersion>(), std::make_unique<LibSerialPortSource>(),
            std::make_unique<NoRegistry>()};
}
