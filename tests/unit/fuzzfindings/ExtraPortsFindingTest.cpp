// Inputs the fuzz harness of VELDO_EXTRA_PORTS found (fuzz/ExtraPortsFuzzer.cpp), kept as
// regression tests: every extra port must be opened by its own path. They are about device
// paths (the POSIX naming), which are checked on every platform.
#include <gtest/gtest.h>

#include <string>

#include "link/LinkSearch.h"
#include "link/LinkPortNames.h"
#include "platform/ExtraPorts.h"

namespace {

// The input that broke the round trip from entry to port name.
const char* const kFoundInput = "/tmp/x(ttyUSB0);/tmp/COM5;/tmp/p)=10c4:ea60";

TEST(ExtraPortsFinding, PathsWhosePortNameWouldBeCutWronglyAreLeftOut)
{
    // Listed, "/tmp/x(ttyUSB0)" would have been opened as /dev/ttyUSB0 (another device),
    // "/tmp/COM5" as /dev/COM5 and "/tmp/p)" as nothing at all.
    EXPECT_TRUE(ParseExtraPorts(kFoundInput, ExtraPortNaming::DevicePaths).empty());
}

TEST(ExtraPortsFinding, EveryListedPortIsOpenedByItsOwnPath)
{
    struct Case {
        const char* path;
        bool listed;
    };
    const Case cases[] = {
        {"/tmp/x(ttyUSB0)", false}, {"/tmp/COM5", false}, {"/tmp/p)", false}, {"(ttyS0", false}, {"COM", false},
        {"/dev/pts/5", true},       {"/tmp/com5", true},  {"/tmp/a b", true}, {"ttyS3", true},   {"/tmp/C0M", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const SSerInfoList ports = ParseExtraPorts(std::string(c.path) + "=10c4:ea60", ExtraPortNaming::DevicePaths);
        ASSERT_EQ(ports.size(), c.listed ? 1u : 0u);
        if (!c.listed) continue;
        EXPECT_EQ(PortNameFromFriendlyName(ports[0].friendlyName), c.path);
        EXPECT_TRUE(IsLinkDevicePath(ports[0].devicePath));
    }
}

TEST(ExtraPortsFinding, TheOtherEntriesOfTheValueAreStillListed)
{
    const SSerInfoList ports = ParseExtraPorts(std::string("/dev/pts/3;") + kFoundInput + ";/dev/pts/4=10C8:EA61",
                                               ExtraPortNaming::DevicePaths);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].devicePath, "extra#vid_10c4&pid_ea60#/dev/pts/3");
    EXPECT_EQ(ports[1].devicePath, "extra#vid_10c8&pid_ea61#/dev/pts/4");
}

}  // namespace
