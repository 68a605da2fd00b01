// Display names built from the identity reply: every row of the ESC table, its edge
// cases and the program card's names, as one table, the same under the "C" locale and
// under a locale that writes decimals with a comma (de_DE.UTF-8, as a German desktop
// gives the window once Qt has adopted the environment's locale).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "firmware/DeviceTable.h"
#include "link/DeviceIdentification.h"

namespace {

struct NameCase {
    LinkMode mode;
    std::uint8_t bytes[6];  // model, family, edition, escVersion, cardMarker, cardVersion
    const char* name;
};

constexpr auto E = LinkMode::Esc;
constexpr auto C = LinkMode::ProgramCard;

const NameCase kCases[] = {
    // model 10: one added to the version
    {E, {10, 0x40, 0x83, 3, 0, 0}, "1-8 ESC T4 V2.3"},
    {E, {10, 0x40, 0x83, 0, 0, 0}, "1-8 ESC T4 V2.0"},
    {E, {10, 0x40, 0x81, 3, 0, 0}, "Unknown Model Version"},
    // model 11
    {E, {11, 0x40, 0x81, 4, 0, 0}, "Vextor_V1.4"},
    {E, {11, 0x40, 0x82, 2, 0, 0}, "9KV2_Vextor_V1.2R"},
    {E, {11, 0x40, 0x83, 5, 0, 0}, "Vextor_V1.5R"},
    {E, {11, 0x40, 0x83, 6, 0, 0}, "Vextor_V1.6-2"},
    {E, {11, 0x40, 0x85, 3, 0, 0}, "Vextor_V1.31"},
    {E, {11, 0x40, 0x84, 4, 0, 0}, "Unknown Model Version"},
    {E, {11, 0x41, 0x81, 4, 0, 0}, "Unknown Model Version"},
    // model 12
    {E, {12, 0x40, 0x81, 4, 0, 0}, "Plavo_V1.4-2"},
    {E, {12, 0x40, 0x81, 5, 0, 0}, "Plavo_V1.5R"},
    {E, {12, 0x40, 0x81, 7, 0, 0}, "Plavo_V1.7"},
    {E, {12, 0x40, 0x85, 2, 0, 0}, "Plavo_V1.21"},
    {E, {12, 0x40, 0x83, 4, 0, 0}, "Unknown Model Version"},
    // model 13
    {E, {13, 0x40, 0x81, 9, 0, 0}, "Cirrel_V1.9"},
    {E, {13, 0x40, 0x82, 1, 0, 0}, "9KV2_Cirre_V1.1R"},
    {E, {13, 0x40, 0x83, 4, 0, 0}, "Cirrel_V1.4-2"},
    {E, {13, 0x40, 0x83, 5, 0, 0}, "Cirrel_V1.5R"},
    {E, {13, 0x40, 0x83, 6, 0, 0}, "Cirrel_V1.6"},
    {E, {13, 0x40, 0x85, 0, 0, 0}, "Cirrel_V1.01"},
    {E, {13, 0x04, 0x81, 0, 0, 0}, "Unknown Model Version"},
    // model 14
    {E, {14, 0x40, 0x83, 2, 0, 0}, "Cirrel_V1.2_31T_GV2"},
    {E, {14, 0x40, 0x84, 0, 0, 0}, "Cirrel_V1.0_34T_GV2"},
    {E, {14, 0x40, 0x81, 0, 0, 0}, "Unknown Model Version"},
    // model 16: one added to the version
    {E, {16, 0x04, 0x62, 0, 0, 0}, "T4V2_V2.0"},
    {E, {16, 0x04, 0x62, 255, 0, 0}, "T4V2_V27.5"},
    {E, {16, 0x40, 0x62, 0, 0, 0}, "Unknown Model Version"},
    {E, {16, 0x04, 0x83, 0, 0, 0}, "Unknown Model Version"},
    // unknown models and version limits
    {E, {15, 0x40, 0x81, 0, 0, 0}, "Unknown Model Version"},
    {E, {17, 0x40, 0x81, 0, 0, 0}, "Unknown Model Version"},
    {E, {0, 0, 0, 0, 0, 0}, "Unknown Model Version"},
    {E, {11, 0x40, 0x81, 0, 0, 0}, "Vextor_V1.0"},
    {E, {11, 0x40, 0x81, 255, 0, 0}, "Vextor_V26.5"},
    {E, {11, 0x40, 0x81, 15, 0, 0}, "Vextor_V2.5"},
    // the card bytes play no part for an ESC
    {E, {11, 0x40, 0x81, 4, 0x85, 9}, "Vextor_V1.4"},
    // program card; the ESC bytes play no part
    {C, {0, 0, 0, 0, 0x85, 7}, "VELDO KVR V1.31"},
    {C, {11, 0x40, 0x81, 4, 0x85, 0}, "VELDO KVR V1.31"},
    {C, {0, 0, 0, 0, 0, 3}, "VELDO KVR V1.30"},
    {C, {0, 0, 0, 0, 0, 0}, "VELDO KVR V1.00"},
    {C, {0, 0, 0, 0, 0x84, 12}, "VELDO KVR V2.20"},
    {C, {0, 0, 0, 0, 0, 255}, "VELDO KVR V26.50"},
};

// Sets the process locale (every category) for the life of the object, then puts the
// previous one back.
// The first of `names` that the C library takes; the same locale has another name on
// Windows (the tests built for Windows run under Wine).
class ProcessLocale {
public:
    ProcessLocale(std::initializer_list<const char*> names)
    {
        if (const char* current = std::setlocale(LC_ALL, nullptr)) previous_ = current;
        for (const char* name : names) {
            if (set_) break;
            set_ = std::setlocale(LC_ALL, name) != nullptr;
        }
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool IsSet() const { return set_; }

private:
    std::string previous_ = "C";
    bool set_ = false;
};

void ExpectEveryDisplayName()
{
    for (const NameCase& c : kCases) {
        DeviceTable page;
        page.escFirmwareName() = "esc before";
        page.cardFirmwareName() = "card before";
        int refreshes = 0;
        page.refresh = [&] { ++refreshes; };
        page.deviceInfo() = DeviceInfo{c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], c.bytes[4], c.bytes[5], 0, 0};
        BuildDeviceName(c.mode, page.identity);
        const bool esc = c.mode == LinkMode::Esc;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(esc ? page.escFirmwareName() : page.cardFirmwareName(), c.name);
        // The other device's name stays as it was.
        EXPECT_EQ(esc ? page.cardFirmwareName() : page.escFirmwareName(), esc ? "card before" : "esc before");
        EXPECT_EQ(refreshes, 1);
    }
}

TEST(DeviceName, EveryDisplayName)
{
    ProcessLocale locale({"C"});
    ASSERT_TRUE(locale.IsSet());
    ExpectEveryDisplayName();
}

// The names never follow the locale: "Vextor_V1.5R", never "Vextor_V1,5-2". The locale is
// part of the test machine's set-up (scripts/setup.sh generates it); without it this fails.
TEST(DeviceName, EveryDisplayNameUnderACommaDecimalLocale)
{
    ProcessLocale locale({"de_DE.UTF-8", "German_Germany.1252"});
    ASSERT_TRUE(locale.IsSet()) << "the locale de_DE.UTF-8 is not installed: install the Debian package "
                                   "\"locales\" and generate it (scripts/setup.sh does both)";
    // The locale really writes a decimal comma, so the table would catch a name that follows it.
    char sample[16];
    std::snprintf(sample, sizeof sample, "%.1f", 1.5);
    ASSERT_STREQ(sample, "1,5");
    ExpectEveryDisplayName();
}

TEST(DeviceName, NoDeviceTypeChangesNothing)
{
    DeviceTable page;
    int refreshes = 0;
    page.refresh = [&] { ++refreshes; };
    page.deviceInfo() = DeviceInfo{11, 0x40, 0x81, 4, 0x85, 0, 0, 0};
    BuildDeviceName(LinkMode::None, page.identity);
    EXPECT_EQ(page.escFirmwareName(), "");
    EXPECT_EQ(page.cardFirmwareName(), "");
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
