#pragma once
// The sources the serial port enumeration (link/SerialPortEnumeration.h) reads from. Each
// strategy runs over one of them, so its rules and error texts do not depend on where the
// ports come from:
//   A  a list of device interfaces with their paths, friendly names and descriptions,
//   B  nothing but the operating system's version (a fixed list of COM1..COM16),
//   C  a registry tree walked below HKLM\Enum.
// Error codes are the platform's numeric codes; they appear in the messages in hex.
#include <cstdint>
#include <string>

// Codes with a meaning to the enumeration.
inline constexpr std::uint32_t kErrorInsufficientBuffer = 122;  // 0x7a: a path too long for the detail buffer
inline constexpr std::uint32_t kErrorNoMoreItems = 259;         // 0x103: past the last interface

// Limits of the buffers the enumeration reads into.
inline constexpr std::size_t kMaxDevicePathChars = 128;    // interface detail buffer
inline constexpr std::size_t kMaxPropertyChars = 255;      // friendly name and description buffers
inline constexpr std::size_t kMaxRegistryValueChars = 63;  // registry value buffer

// Which strategy the version selects: 5 and up A; below that B on the NT platform, else C.
inline constexpr std::uint32_t kPlatformWin32Nt = 2;

struct OsVersion {
    std::uint32_t major = 0;
    std::uint32_t platformId = 0;
};

class OsVersionSource {
public:
    virtual ~OsVersionSource() = default;
    // False with the platform's error code when the version cannot be read.
    virtual bool GetVersion(OsVersion& version, std::uint32_t& error) = 0;
};

// The steps of the interface walk whose failure ends it.
enum class InterfaceStep : std::uint8_t {
    OpenSet,    // OpenInterfaceSet
    Enumerate,  // EnumInterface, with a code other than kErrorNoMoreItems
    GetPath,    // GetInterfacePath, or a path longer than kMaxDevicePathChars (kErrorInsufficientBuffer)
};

// SetupAPI's words for a failed step: "SetupDiGetClassDevs failed. (err=5)", the code in
// lower-case hexadecimal.
std::string SetupApiFailureMessage(InterfaceStep step, std::uint32_t error);

// The present device interfaces of the COM-port class, addressed by index from 0.
class DeviceInterfaceSource {
public:
    virtual ~DeviceInterfaceSource() = default;
    // The message of the error the enumeration raises when `step` failed with `error` (for
    // the interface at `index`, where the step has one): the words of the system the ports
    // come from. SetupAPI's by default, as the Windows source reports them; a source over
    // another system says what failed there. Called before CloseInterfaceSet.
    virtual std::string FailureMessage(InterfaceStep step, std::uint32_t index, std::uint32_t error) const
    {
        static_cast<void>(index);
        return SetupApiFailureMessage(step, error);
    }
    // Builds the set of present interfaces; false with an error code on failure.
    virtual bool OpenInterfaceSet(std::uint32_t& error) = 0;
    // True when an interface exists at `index`; past the last one false with
    // kErrorNoMoreItems, on any other failure false with its code.
    virtual bool EnumInterface(std::uint32_t index, std::uint32_t& error) = 0;
    // The interface's device path; false with an error code on failure.
    virtual bool GetInterfacePath(std::uint32_t index, std::string& path, std::uint32_t& error) = 0;
    // The device's friendly name and description; false when absent.
    virtual bool GetFriendlyName(std::uint32_t index, std::string& name) = 0;
    virtual bool GetDescription(std::uint32_t index, std::string& description) = 0;
    // Releases the set; called once after every successful OpenInterfaceSet.
    virtual void CloseInterfaceSet() = 0;
};

// A tree of named keys with text values, read like the registry.
class RegistrySource {
public:
    using Key = std::uint64_t;
    static constexpr Key kLocalMachine = 0;  // HKEY_LOCAL_MACHINE, never closed

    virtual ~RegistrySource() = default;
    // Opens the subkey `name` of `parent`; false when it cannot be opened.
    virtual bool OpenKey(Key parent, const std::string& name, Key& key) = 0;
    // The name of the subkey at `index`; false past the last one.
    virtual bool EnumKey(Key key, std::uint32_t index, std::string& name) = 0;
    // The text value `name`; false when it cannot be read.
    virtual bool QueryValue(Key key, const std::string& name, std::string& value) = 0;
    virtual void CloseKey(Key key) = 0;
};
