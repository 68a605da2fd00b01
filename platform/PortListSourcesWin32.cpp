#include "platform/PortListSourcesWin32.h"

#include <cstddef>
#include <vector>

#include <windows.h>
#include <setupapi.h>

#include "platform/SystemPortListSources.h"
#include "platform/WideText.h"

namespace {

// GUID_DEVINTERFACE_COMPORT (ntddser.h), spelled out so that no GUID definitions are needed.
constexpr GUID kComPortInterfaceClass = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};

// The text in a wide buffer up to its terminator (or its end).
std::string Utf8FromBuffer(const wchar_t* text, std::size_t capacity)
{
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0') ++length;
    return Utf8FromWide(text, length);
}

HKEY HandleOf(RegistrySource::Key key)
{
    return key == RegistrySource::kLocalMachine ? HKEY_LOCAL_MACHINE
                                                : reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(key));
}

}  // namespace

bool Win32OsVersionSource::GetVersion(OsVersion& version, std::uint32_t& error)
{
    using RtlGetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // GetModuleHandleW takes no reference on the module, so there is nothing to release
    // afterwards.
    if (const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
        const auto rtlGetVersion =
            reinterpret_cast<RtlGetVersionCall>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
        // The call returns an NTSTATUS, where 0 is success. Any other result falls through to
        // GetVersionExW, which reuses the same structure with its size already set.
        if (rtlGetVersion != nullptr && rtlGetVersion(&info) == 0) {
            version.major = info.dwMajorVersion;
            version.platformId = info.dwPlatformId;
            return true;
        }
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(&info)) {
        error = GetLastError();
        return false;
    }
#pragma GCC diagnostic pop
    version.major = info.dwMajorVersion;
    version.platformId = info.dwPlatformId;
    return true;
}

// The set of interfaces and what was read of the interface last enumerated: the strategy
// asks for an interface's path and names right after enumerating it.
struct SetupApiInterfaceSource::State {
    HDEVINFO set = INVALID_HANDLE_VALUE;
    std::uint32_t index = 0;
    bool haveDevice = false;
    SP_DEVICE_INTERFACE_DATA interface {
    };
    SP_DEVINFO_DATA device{};
};

SetupApiInterfaceSource::SetupApiInterfaceSource() : state_(std::make_unique<State>()) {}

// Defined in this file because unique_ptr needs the complete State to delete it, and the header
// only declares it.
SetupApiInterfaceSource::~SetupApiInterfaceSource()
{
    CloseInterfaceSet();
}

bool SetupApiInterfaceSource::OpenInterfaceSet(std::uint32_t& error)
{
    CloseInterfaceSet();
    state_->set =
        SetupDiGetClassDevsW(&kComPortInterfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (state_->set == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    return true;
}

bool SetupApiInterfaceSource::EnumInterface(std::uint32_t index, std::uint32_t& error)
{
    // Forgets the previous interface's device before anything can fail; otherwise a name could be
    // read from the old device under the new index.
    state_->haveDevice = false;
    state_->interface = {};
    // SetupAPI checks cbSize to learn the structure's layout and fails the call when it is not
    // set.
    state_->interface.cbSize = sizeof state_->interface;
    if (!SetupDiEnumDeviceInterfaces(state_->set, nullptr, &kComPortInterfaceClass, index, &state_->interface)) {
        error = GetLastError();  // ERROR_NO_MORE_ITEMS past the last one
        return false;
    }
    state_->index = index;
    return true;
}

bool SetupApiInterfaceSource::GetInterfacePath(std::uint32_t index, std::string& path, std::uint32_t& error)
{
    // The remembered index starts at 0, so a request for interface 0 would match even before any
    // enumeration; a cbSize of 0 shows that EnumInterface has not run since the state was reset.
    if (index != state_->index || state_->interface.cbSize == 0) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    // The detail structure with room for kMaxDevicePathChars characters and the terminator.
    constexpr std::size_t kBytes =
        offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) + (kMaxDevicePathChars + 1) * sizeof(wchar_t);
    std::vector<std::byte> buffer(kBytes);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // This is the size of the fixed structure, not of the buffer; the buffer's real size goes in
    // as a separate argument.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    state_->device = {};
    state_->device.cbSize = sizeof state_->device;
    if (!SetupDiGetDeviceInterfaceDetailW(state_->set, &state_->interface, detail, static_cast<DWORD>(kBytes), nullptr,
                                          &state_->device)) {
        error = GetLastError();  // ERROR_INSUFFICIENT_BUFFER for a path longer than the buffer
        return false;
    }
    // From here on the two name getters may use the device filled in by the call above.
    state_->haveDevice = true;
    const std::size_t chars = (kBytes - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(wchar_t);
    path = Utf8FromBuffer(detail->DevicePath, chars);
    return true;
}

namespace {

bool ReadDeviceText(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property, std::string& text)
{
    wchar_t buffer[kMaxPropertyChars + 1] = {};
    DWORD type = 0;
    // The size passed leaves out the last character of the zeroed buffer, so the text stays
    // terminated even if the stored data is not.
    if (!SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, reinterpret_cast<BYTE*>(buffer),
                                           sizeof buffer - sizeof(wchar_t), nullptr)) {
        return false;  // absent, or longer than the buffer
    }
    if (type != REG_SZ) return false;
    text = Utf8FromBuffer(buffer, kMaxPropertyChars);
    return true;
}

}  // namespace

bool SetupApiInterfaceSource::GetFriendlyName(std::uint32_t index, std::string& name)
{
    // Works only for the interface whose path was fetched last; otherwise it returns false and
    // leaves the name untouched. GetDescription follows the same rule.
    return index == state_->index && state_->haveDevice &&
           ReadDeviceText(state_->set, state_->device, SPDRP_FRIENDLYNAME, name);
}

bool SetupApiInterfaceSource::GetDescription(std::uint32_t index, std::string& description)
{
    return index == state_->index && state_->haveDevice &&
           ReadDeviceText(state_->set, state_->device, SPDRP_DEVICEDESC, description);
}

void SetupApiInterfaceSource::CloseInterfaceSet()
{
    // Resetting the state afterwards puts the invalid handle back, so a second close, or the
    // destructor after an explicit close, destroys nothing twice.
    if (state_->set != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(state_->set);
    *state_ = State{};
}

bool Win32RegistrySource::OpenKey(Key parent, const std::string& name, Key& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HandleOf(parent), WideFromUtf8(name).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    key = static_cast<Key>(reinterpret_cast<std::uintptr_t>(opened));
    return true;
}

bool Win32RegistrySource::EnumKey(Key key, std::uint32_t index, std::string& name)
{
    wchar_t buffer[256];  // a key name has at most 255 characters
    // Goes in as the buffer's size with the terminator and comes back as the name's length without
    // it, which is why the conversion below needs no scan.
    DWORD length = 256;
    if (RegEnumKeyExW(HandleOf(key), index, buffer, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    name = Utf8FromWide(buffer, length);
    return true;
}

bool Win32RegistrySource::QueryValue(Key key, const std::string& name, std::string& value)
{
    // Room for longer values than the enumeration accepts, so that it can judge their length.
    wchar_t buffer[256] = {};
    DWORD type = 0;
    // Goes in as the room, one character short of the buffer, and comes back as the bytes stored.
    // A value that does not fit makes the query fail, so it is reported as unreadable rather than
    // cut.
    DWORD bytes = sizeof buffer - sizeof(wchar_t);
    if (RegQueryValueExW(HandleOf(key), WideFromUtf8(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                         &bytes) != ERROR_SUCCESS)
        return false;
    // A REG_EXPAND_SZ value is returned as stored, with its %NAME% references not expanded.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
    // The byte count may or may not include a terminator, so the scan stops at whichever comes
    // first: "COM3" stored with its terminator is 10 bytes, 5 characters, and gives 4.
    value = Utf8FromBuffer(buffer, bytes / sizeof(wchar_t));
    return true;
}

void Win32RegistrySource::CloseKey(Key key)
{
    // The root was not opened by OpenKey, so it is left alone.
    if (key != kLocalMachine) RegCloseKey(HandleOf(key));
}

SystemPortListSources MakeSystemPortListSources()
{
    return {std::make_unique<Win32OsVersionSource>(), std::make_unique<SetupApiInterfaceSource>(),
            std::make_unique<Win32RegistrySource>()};
}
