// The frame header: byte layout and round trip.
#include <gtest/gtest.h>

#include <cstring>

#include "Core/net/MsgHead.h"

namespace {

TEST(MsgHeadTest, EncodesBigEndianWithReservedCopied) {
    MsgHead head;
    head.totalLen = 0x01020304;
    head.msgType = 1;
    head.bodyFormat = 2;
    head.reserved = 0xABCD;
    head.cmdId = 100011;
    head.param = 0xFFFFFFFF;
    unsigned char bytes[16];
    ASSERT_TRUE(head.encodeHead(reinterpret_cast<char*>(bytes)));
    // 100011 is 0x000186AB, hence 00 01 86 AB at offsets 8 to 11.
    const unsigned char expected[16] = {1, 2, 3, 4, 1, 2, 0, 0, 0x00, 0x01, 0x86, 0xAB, 0xFF, 0xFF, 0xFF, 0xFF};
    // The reserved field is compared in host order, since it is copied as it stands and not
    // swapped like the wider fields.
    uint16_t reserved;
    std::memcpy(&reserved, bytes + 6, 2);
    EXPECT_EQ(reserved, 0xABCD);
    // On a little-endian host these two bytes are CD AB, on a big-endian one AB CD; clearing them
    // lets the rest be compared in one go.
    bytes[6] = bytes[7] = 0;
    EXPECT_EQ(std::memcmp(bytes, expected, 16), 0);
}

TEST(MsgHeadTest, DecodesWhatItEncodes) {
    MsgHead head;
    head.totalLen = 16;
    head.msgType = 3;
    head.bodyFormat = 1;
    head.reserved = 0x1234;
    head.cmdId = 200014;
    head.param = 7;
    char bytes[16];
    head.encodeHead(bytes);
    MsgHead back;
    ASSERT_TRUE(back.decodeHead(bytes));
    EXPECT_EQ(back.totalLen, 16u);
    EXPECT_EQ(back.msgType, 3);
    EXPECT_EQ(back.bodyFormat, 1);
    EXPECT_EQ(back.reserved, 0x1234);
    EXPECT_EQ(back.cmdId, 200014u);
    EXPECT_EQ(back.param, 7u);
}

// A null buffer has to be reported through the return value, in both directions, and not
// dereferenced.
TEST(MsgHeadTest, NullPointersAreRefused) {
    MsgHead head;
    EXPECT_FALSE(head.encodeHead(nullptr));
    EXPECT_FALSE(head.decodeHead(nullptr));
}

}  // namespace
