// Which port-list entry is the USB Link, and the port name cut from its friendly name.
#include <gtest/gtest.h>

#include "link/LinkSearch.h"
#include "link/LinkPortNames.h"

namespace {

TEST(LinkRule, DevicePathCarriesTheLinkIdsAfterPositionZero)
{
    const struct {
        const char* path;
        bool link;
    } cases[] = {
        {"usb#vid_10c4&pid_ea60#0001#/dev/ttyUSB0", true},
        {"usb#vid_10c8&pid_ea61#0001#/dev/ttyUSB0", true},
        {"\\\\?\\usb#vid_10c4&pid_ea60#5&1a2b#{86e0d1e0}", true},
        {"extra#vid_10c4&pid_ea60#/dev/pts/3", true},
        {"vid_10c4&pid_ea60", false},                    // at position 0
        {"vid_10c4&pid_ea60#vid_10c4&pid_ea60", false},  // first occurrence at 0 decides
        {"vid_10c4&pid_ea60#vid_10c8&pid_ea61", true},   // ... but the second id may match
        {"vid_10c8&pid_ea61", false},
        {"usb#VID_10C4&PID_EA60#0001", false},  // the search is case-sensitive
        {"usb#vid_10c4&pid_ea61#0001", false},  // mixed ids
        {"usb#vid_0403&pid_6001#A1#/dev/ttyUSB1", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsLinkDevicePath(c.path), c.link) << c.path;
}

TEST(LinkRule, PortNameFromFriendlyName)
{
    const struct {
        const char* friendlyName;
        const char* name;
    } cases[] = {
        // Windows names: from the first "COM" to the first ")" after it
        {"Silicon Labs CP210x USB to UART Bridge (COM5)", "COM5"},
        {"USB Serial (COM12) extra", "COM12"},
        {"COM3", ""},  // "COM" but no ")"
        {"Communications Port (COM1)", "COM1"},
        {"COMMUNICATIONS PORT (COM1)", "COMMUNICATIONS PORT (COM1"},  // the first "COM" counts
        {"Port (com4)", "com4"},                                      // no "COM": the parenthesised text
        // other names: between the last "(" and the ")" after it
        {"CP2102 USB to UART Bridge Controller (ttyUSB0)", "ttyUSB0"},
        {"Extra serial port (/dev/pts/5)", "/dev/pts/5"},
        {"Board (rev 2) (ttyACM0)", "ttyACM0"},
        {"Board (ttyACM0", ""},  // no ")" after the last "("
        {"Board (ttyACM0) (", ""},
        {"Board", ""},
        {"()", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PortNameFromFriendlyName(c.friendlyName), c.name) << c.friendlyName;
}

}  // namespace
