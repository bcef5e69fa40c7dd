/*
 * Checks the frame code from both ends: encodeFrame against bytes written out by hand, FrameReader
 * fed through append and emptied through next, and messageFrame with a protobuf body. TCP keeps no
 * message boundaries, so the reader gets the stream in awkward cuts and must hold an incomplete
 * frame until the rest is appended. A length outside the allowed range has to leave the reader
 * broken, because the start of the following frame can no longer be found.
 */
#include "tools/devserver/Frame.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Normal.pb.h"

namespace devserver {
namespace {

TEST(Frame, HeaderIsBigEndianAndSixteenBytes) {
    Frame f;
    f.kind = kKindError;
    f.bodyFormat = kProtoBody;
    f.cmdId = 0x01020304;
    f.param = 0xA0B0C0D0;
    f.body = "\x08\x00";
    // Assigning the literal stops at its zero byte and leaves one character. The resize puts the
    // zero back, so the body is 2 bytes and the expected total is 16 + 2 = 18.
    f.body.resize(2);
    std::string bytes = encodeFrame(f);
    const unsigned char expected[] = {0, 0, 0, 18, 3, 2, 0, 0, 1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0, 0x08, 0x00};
    ASSERT_EQ(bytes.size(), sizeof expected);
    EXPECT_EQ(0, std::memcmp(bytes.data(), expected, sizeof expected));
}

TEST(Frame, ReaderCutsCompleteFramesAndKeepsTheRest) {
    std::string stream;
    for (uint32_t id : {100u, 105u, 201u}) {
        Frame f;
        f.kind = kKindRequest;
        f.cmdId = id;
        f.param = id + 1;
        // The body lengths are 2, 0 and 5 (100, 105 and 201 modulo 7), so a frame that is nothing
        // but its header is among the three.
        f.body = std::string(id % 7, 'x');
        stream += encodeFrame(f);
    }
    Frame empty;
    empty.cmdId = 130;
    empty.bodyFormat = kNoBody;
    std::string fourth = encodeFrame(empty);
    // Ten bytes are less than a header, so the reader cannot even know this frame's length yet and
    // has to report them as pending.
    stream += fourth.substr(0, 10);

    FrameReader r;
    // Fed one byte at a time: frames come out exactly when complete.
    int got = 0;
    Frame out;
    for (char ch : stream) {
        r.append(&ch, 1);
        while (r.next(out)) {
            ++got;
            EXPECT_EQ(out.param, out.cmdId + 1);
            EXPECT_EQ(out.body.size(), out.cmdId % 7);
        }
    }
    EXPECT_EQ(got, 3);
    EXPECT_EQ(r.pending(), 10u);
    r.append(fourth.data() + 10, fourth.size() - 10);
    ASSERT_TRUE(r.next(out));
    EXPECT_EQ(out.cmdId, 130u);
    EXPECT_EQ(out.bodyFormat, kNoBody);
    EXPECT_TRUE(out.body.empty());
    EXPECT_EQ(r.pending(), 0u);
}

TEST(Frame, ImpossibleLengthsBreakTheStream) {
    // The total counts the 16-byte header, so 0 and 15 are too short, and the other two lie just
    // above the limit and at the end of the 32-bit range.
    for (uint32_t total : {0u, 15u, kMaxFrame + 1, 0xFFFFFFFFu}) {
        unsigned char head[16] = {static_cast<unsigned char>(total >> 24), static_cast<unsigned char>(total >> 16),
                                  static_cast<unsigned char>(total >> 8), static_cast<unsigned char>(total), 1, 2};
        FrameReader r;
        r.append(reinterpret_cast<const char*>(head), sizeof head);
        Frame out;
        EXPECT_FALSE(r.next(out)) << total;
        EXPECT_TRUE(r.broken()) << total;
    }
}

// A reply the server got wrong (a required field left out) still becomes a frame, with the fields
// that were set, instead of throwing out of the server's loop.
TEST(Frame, MessageFramesCarryTheBodyAlsoWhenARequiredFieldIsMissing) {
    struct Case {
        const char* what;
        bool setCode;
        bool setText;
    };
    for (const Case& c : {Case{"complete", true, true}, Case{"no text", true, false}, Case{"no field", false, false}}) {
        tutorial::Ans_NormalReturn msg;
        if (c.setCode) msg.set_retcode(-7);
        if (c.setText) msg.set_retmsg("seated");
        Frame f;
        ASSERT_NO_THROW(f = messageFrame(kKindError, 207, 99, msg)) << c.what;
        EXPECT_EQ(f.kind, kKindError) << c.what;
        EXPECT_EQ(f.bodyFormat, kProtoBody) << c.what;
        EXPECT_EQ(f.cmdId, 207u) << c.what;
        EXPECT_EQ(f.param, 99u) << c.what;
        tutorial::Ans_NormalReturn back;
        // A plain parse fails when a required field is missing; the partial one lets the has_
        // checks tell an unset field from one holding its default.
        ASSERT_TRUE(back.ParsePartialFromString(f.body)) << c.what;
        EXPECT_EQ(back.has_retcode(), c.setCode) << c.what;
        EXPECT_EQ(back.has_retmsg(), c.setText) << c.what;
        EXPECT_EQ(back.retcode(), c.setCode ? -7 : 0) << c.what;
        EXPECT_EQ(back.retmsg(), c.setText ? "seated" : "") << c.what;
    }
}

}  // namespace
}  // namespace devserver
