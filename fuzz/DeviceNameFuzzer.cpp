// The device's identity reply turned into display names: the input gives the 7 reply
// bytes (and the 8th, never read). Every reply gives a short, printable name.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "firmware/DeviceTable.h"
#include "link/DeviceIdentification.h"

namespace {

void CheckName(const std::string& name)
{
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name.size() <= 40);
    for (const char c : name) FUZZ_CHECK(c >= 0x20 && c < 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(DeviceInfo)) return 0;
    DeviceTable page;
    int refreshes = 0;
    page.refresh = [&refreshes] { ++refreshes; };
    std::memcpy(&page.deviceInfo(), data, sizeof(DeviceInfo));

    BuildDeviceName(LinkMode::None, page.identity);
    FUZZ_CHECK(page.escFirmwareName().empty() && page.cardFirmwareName().empty() && refreshes == 0);

    BuildDeviceName(LinkMode::Esc, page.identity);
    CheckName(page.escFirmwareName());
    FUZZ_CHECK(page.cardFirmwareName().empty() && refreshes == 1);

    BuildDeviceName(LinkMode::ProgramCard, page.identity);
    CheckName(page.cardFirmwareName());
    FUZZ_CHECK(page.cardFirmwareName().rfind("VELDO KVR V", 0) == 0 && refreshes == 2);

    // The byte that is never interpreted changes nothing.
    DeviceTable other;
    other.deviceInfo() = page.deviceInfo();
    other.deviceInfo().reserved7 = static_cast<std::uint8_t>(other.deviceInfo().reserved7 ^ 0xFF);
    BuildDeviceName(LinkMode::Esc, other.identity);
    BuildDeviceName(LinkMode::ProgramCard, other.identity);
    FUZZ_CHECK(other.escFirmwareName() == page.escFirmwareName() &&
               other.cardFirmwareName() == page.cardFirmwareName());
    return 0;
}
