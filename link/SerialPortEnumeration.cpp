#include "link/SerialPortEnumeration.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ExtraPorts.h"
#include "platform/SystemPortListSources.h"

namespace {

const std::string kEnumRoot = "HKLM\\Enum";

// Keeps the registry keys opened during the walk and closes them, innermost first,
// however the walk ends.
class OpenKeys {
public:
    explicit OpenKeys(RegistrySource& registry) : registry_(registry) {}
    ~OpenKeys()
    {
        while (count_ > 0) registry_.CloseKey(keys_[--count_]);
    }
    OpenKeys(const OpenKeys&) = delete;
    OpenKeys& operator=(const OpenKeys&) = delete;

    // There is no bounds check: the walk holds at most four keys at once, Enum and one at each of
    // three levels below it. A deeper walk needs a larger array.
    void Push(RegistrySource::Key key) { keys_[count_++] = key; }
    void Pop() { registry_.CloseKey(keys_[--count_]); }

private:
    RegistrySource& registry_;
    RegistrySource::Key keys_[4] = {};
    int count_ = 0;
};

bool ReadRegistryText(RegistrySource& registry, RegistrySource::Key key, const char* name, std::string& value)
{
    // The value buffer holds 63 characters; a longer value cannot be read.
    return registry.QueryValue(key, name, value) && value.size() <= kMaxRegistryValueChars;
}

}  // namespace

void EnumeratePortsByInterfaces(SSerInfoList& ports, DeviceInterfaceSource& source)
{
    // The messages are the source's own words for the step that failed (SetupAPI's on Windows).
    std::uint32_t error = 0;
    if (!source.OpenInterfaceSet(error))
        throw SerialPortEnumerationError(source.FailureMessage(InterfaceStep::OpenSet, 0, error));

    std::string message;
    for (std::uint32_t index = 0;; ++index) {
        error = 0;
        if (!source.EnumInterface(index, error)) {
            if (error != kErrorNoMoreItems) message = source.FailureMessage(InterfaceStep::Enumerate, index, error);
            break;
        }
        std::string path;
        error = 0;
        if (!source.GetInterfacePath(index, path, error)) {
            message = source.FailureMessage(InterfaceStep::GetPath, index, error);
            break;
        }
        if (path.size() > kMaxDevicePathChars) {
            message = source.FailureMessage(InterfaceStep::GetPath, index, kErrorInsufficientBuffer);
            break;
        }
        std::string friendlyName;
        if (!source.GetFriendlyName(index, friendlyName) || friendlyName.size() > kMaxPropertyChars) continue;
        std::string description;  // read to check the device has one; not kept
        if (!source.GetDescription(index, description) || description.size() > kMaxPropertyChars) continue;
        ports.push_back(SSerInfo{path, friendlyName});
    }
    source.CloseInterfaceSet();
    if (!message.empty()) throw SerialPortEnumerationError(message);
}

void EnumeratePortsFixedList(SSerInfoList& ports)
{
    // The names are listed without checking that such ports exist, and with no friendly name.
    for (int n = 1; n <= 16; ++n) ports.push_back(SSerInfo{"\\\\.\\COM" + std::to_string(n), ""});
}

void EnumeratePortsFromRegistry(SSerInfoList& ports, RegistrySource& registry)
{
    using Key = RegistrySource::Key;
    OpenKeys open(registry);

    Key enumKey = 0;
    if (!registry.OpenKey(RegistrySource::kLocalMachine, "Enum", enumKey))
        throw SerialPortEnumerationError("Could not read from " + kEnumRoot);
    open.Push(enumKey);

    std::string k1;
    for (std::uint32_t i1 = 0; registry.EnumKey(enumKey, i1, k1); ++i1) {
        Key key1 = 0;
        if (!registry.OpenKey(enumKey, k1, key1))
            throw SerialPortEnumerationError("Could not read from " + kEnumRoot + "\\" + k1);
        open.Push(key1);
        const bool usbPorts = k1 == "USBPORTS";

        std::string k2;
        for (std::uint32_t i2 = 0; registry.EnumKey(key1, i2, k2); ++i2) {
            if (!usbPorts && k2 != "*PNP0500" && k2 != "*PNP0501") continue;
            Key key2 = 0;
            if (!registry.OpenKey(key1, k2, key2))
                throw SerialPortEnumerationError("Could not read from " + kEnumRoot + "\\" + k1 + "\\" + k2);
            open.Push(key2);

            std::string k3;
            for (std::uint32_t i3 = 0; registry.EnumKey(key2, i3, k3); ++i3) {
                Key key3 = 0;
                if (!registry.OpenKey(key2, k3, key3))
                    throw SerialPortEnumerationError("Could not read from " + kEnumRoot + "\\...\\" + k3);
                open.Push(key3);
                std::string portName;
                if (ReadRegistryText(registry, key3, "PORTNAME", portName)) {
                    std::string friendlyName;
                    if (!ReadRegistryText(registry, key3, "FRIENDLYNAME", friendlyName)) friendlyName.clear();
                    ports.push_back(SSerInfo{"\\\\.\\" + portName, friendlyName});
                }
                open.Pop();
            }
            open.Pop();
        }
        open.Pop();
    }
    open.Pop();
}

void EnumerateSerialPorts(SSerInfoList& ports, OsVersionSource& version, DeviceInterfaceSource& interfaces,
                          RegistrySource& registry)
{
    ports.clear();
    OsVersion os;
    std::uint32_t error = 0;
    if (!version.GetVersion(os, error)) {
        char text[64];
        std::snprintf(text, sizeof text, "Could not get OS version. (err=%lx)", static_cast<unsigned long>(error));
        throw SerialPortEnumerationError(text);
    }
    // The major version is tested first, so the platform id matters only below 5: version 4 with
    // the NT id gets the fixed list, version 4 with another id the registry walk.
    if (os.major >= 5)
        EnumeratePortsByInterfaces(ports, interfaces);
    else if (os.platformId == kPlatformWin32Nt)
        EnumeratePortsFixedList(ports);
    else
        EnumeratePortsFromRegistry(ports, registry);
}

void EnumerateSerialPorts(SSerInfoList& ports)
{
    const SystemPortListSources sources = MakeSystemPortListSources();
    EnumerateSerialPorts(ports, *sources.version, *sources.interfaces, *sources.registry);
    const char* const extra = std::getenv(kExtraPortsVariable);
    ReportDroppedExtraPorts(extra);
    // This has to follow the enumeration, which clears the list. If the enumeration throws, the
    // extra ports are not added.
    AppendExtraPorts(ports, extra);
}
