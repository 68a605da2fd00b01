// The entries the Linux port-list source builds from what libserialport tells of a port.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <libserialport.h>

#include "link/LinkSearch.h"
#include "link/LinkPortNames.h"
#include "platform/LibSerialPortSource.h"

namespace {

TEST(LibSerialPortEntries, UsbNativeAndMissingDescription)
{
    auto usb = LibSerialPortSource::Describe("/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller", true, 0x10C4,
                                             0xEA60, "0001", false);
    EXPECT_EQ(usb.path, "usb#vid_10c4&pid_ea60#0001#/dev/ttyUSB0");
    EXPECT_EQ(usb.friendlyName, "CP2102 USB to UART Bridge Controller (ttyUSB0)");

    // Without a serial number its field stays empty but keeps its separators, hence "##". The ids
    // are padded to four digits, 0x43 to 0043.
    auto noSerial = LibSerialPortSource::Describe("/dev/ttyACM1", "Board", true, 0x2341, 0x43, nullptr, false);
    EXPECT_EQ(noSerial.path, "usb#vid_2341&pid_0043##/dev/ttyACM1");

    // "#" separates the fields of the path, so one inside a serial number becomes "_".
    auto hashes = LibSerialPortSource::Describe("/dev/ttyUSB1", "D", true, 1, 2, "a#b", false);
    EXPECT_EQ(hashes.path, "usb#vid_0001&pid_0002#a_b#/dev/ttyUSB1");

    // The serial number is what gets shortened to meet the limit: the last 14 characters are still
    // one "s", the separator and the 12 characters of the whole device path.
    auto longSerial =
        LibSerialPortSource::Describe("/dev/ttyUSB2", "D", true, 0x10c4, 0xea60, std::string(200, 's').c_str(), false);
    EXPECT_EQ(longSerial.path.size(), kMaxDevicePathChars);
    EXPECT_EQ(longSerial.path.substr(longSerial.path.size() - 14), "s#/dev/ttyUSB2");

    // The kind of port picks the prefix, and a native path has neither an id field nor a serial
    // number field.
    auto native = LibSerialPortSource::Describe("/dev/ttyS0", "ttyS0", false, 0, 0, nullptr, false);
    EXPECT_EQ(native.path, "native#/dev/ttyS0");
    EXPECT_EQ(native.friendlyName, "ttyS0 (ttyS0)");

    auto bluetooth = LibSerialPortSource::Describe("/dev/rfcomm0", "BT", false, 0, 0, nullptr, true);
    EXPECT_EQ(bluetooth.path, "bluetooth#/dev/rfcomm0");

    auto undescribed = LibSerialPortSource::Describe("/dev/ttyUSB3", nullptr, true, 1, 2, "x", false);
    EXPECT_FALSE(undescribed.hasDescription);
}

TEST(LibSerialPortEntries, DescriptionNeverMisleadsThePortNameCut)
{
    // Adapters whose product string holds "COM" or parentheses must still give their own
    // name under /dev, or the link would be opened under a wrong name or not at all.
    const struct {
        const char* description;
        // The port's name stands in the only round brackets left, since those of the description
        // become square and "COM" becomes "Com".
        const char* friendlyName;
    } cases[] = {
        {"USB COM Port", "USB Com Port (ttyUSB0)"},
        {"Bridge (rev 2)", "Bridge [rev 2] (ttyUSB0)"},
        {"COMCOM)(", "ComCom][ (ttyUSB0)"},
    };
    for (const auto& c : cases) {
        auto port = LibSerialPortSource::Describe("/dev/ttyUSB0", c.description, true, 0x10c4, 0xea60, "1", false);
        EXPECT_EQ(port.friendlyName, c.friendlyName) << c.description;
        // The description itself keeps the adapter's own text; only the friendly name is altered.
        EXPECT_EQ(port.description, c.description);
        EXPECT_EQ(PortNameFromFriendlyName(port.friendlyName), "ttyUSB0") << c.description;
    }
}

// A failed listing is told in the system's words, never in SetupAPI's: what failed (on
// Linux the sysfs folder libserialport lists the ports from) and the system's error text.
TEST(LibSerialPortEntries, AFailedListingSaysWhatFailedAndWhy)
{
#ifdef __linux__
    const std::string failed =
        "libserialport could not open /sys/class/tty, the system's list of serial ports (sysfs): ";
#else
    const std::string failed = "libserialport could not list the system's serial ports: ";
#endif
    const struct {
        int result;
        int systemError;
        std::string message;
    } cases[] = {
        {SP_ERR_FAIL, ENOENT, failed + "No such file or directory (errno 2)"},
        {SP_ERR_FAIL, EACCES, failed + "Permission denied (errno 13)"},
        {SP_ERR_MEM, 0, "libserialport ran out of memory while listing the system's serial ports"},
        {SP_ERR_SUPP, 0, "libserialport cannot list the serial ports of this system"},
        {SP_ERR_ARG, 0, "libserialport could not list the system's serial ports (error -1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const std::string message = LibSerialPortSource::ListingFailure(c.result, c.systemError);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(message.find("SetupDi"), std::string::npos);
    }
}

}  // namespace
