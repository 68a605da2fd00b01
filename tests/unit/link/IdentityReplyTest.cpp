// The identity reply's bytes and DeviceInfo's fields: each byte lands in its own field, and
// the bytes read back are the bytes stored, in the device's order.
#include <gtest/gtest.h>

#include "link/DeviceInfo.h"

namespace {

TEST(IdentityReply, EachByteHasItsFieldAndComesBackInOrder)
{
    const struct {
        DeviceInfo::ReplyBytes reply;
        DeviceInfo fields;
    } cases[] = {
        {{11, 0x40, 0x81, 4, 0, 3, 0},
         {.model = 11, .family = 0x40, .edition = 0x81, .escVersion = 4, .cardVersion = 3}},
        {{1, 2, 3, 4, 5, 6, 7},
         {.model = 1, .family = 2, .edition = 3, .escVersion = 4, .cardMarker = 5, .cardVersion = 6, .reserved6 = 7}},
        {{0xFF, 0, 0, 0, 0x85, 0, 0xFE}, {.model = 0xFF, .cardMarker = 0x85, .reserved6 = 0xFE}},
    };
    for (const auto& c : cases) {
        DeviceInfo info;
        info.reserved7 = 0x5A;
        info.StoreReply(c.reply);
        EXPECT_EQ(info.model, c.fields.model);
        EXPECT_EQ(info.family, c.fields.family);
        EXPECT_EQ(info.edition, c.fields.edition);
        EXPECT_EQ(info.escVersion, c.fields.escVersion);
        EXPECT_EQ(info.cardMarker, c.fields.cardMarker);
        EXPECT_EQ(info.cardVersion, c.fields.cardVersion);
        EXPECT_EQ(info.reserved6, c.fields.reserved6);
        EXPECT_EQ(info.reserved7, 0x5A) << "byte 7 is not part of the reply";
        EXPECT_EQ(info.Reply(), c.reply);
        EXPECT_EQ(c.fields.Reply(), c.reply);
    }
}

}  // namespace
