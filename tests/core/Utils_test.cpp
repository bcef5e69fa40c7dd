/*
 * Pins down the free text, time and random helpers and the MD5 class, mostly through tables of an
 * input and its exact result. Many rows sit at an edge: the integer limits, null or empty text,
 * cut-off UTF-8 sequences and buffers that are just too small. The time tests replace the engine's
 * global clock and must put the wall clock back before they end. The text splitters are called
 * through exact-size heap buffers, so a memory checker can see a stray access.
 */
#include "Core/util/Utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "Core/util/CMD5.h"

namespace {

TEST(NumberFormatting, Tables) {
    struct Case {
        int value;
        const char* coin;
    };
    // 1005 and 1050 check that groups after the first keep their zeros: 1005 is 1 and 5, which
    // must give 1,005 and not 1,5. Negative values are written without separators.
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1005, "1,005"}, Case{1050, "1,050"},
                   Case{10000, "10,000"}, Case{1234567, "1,234,567"}, Case{1000001, "1,000,001"},
                   Case{INT_MAX, "2,147,483,647"}, Case{-5, "-5"}, Case{-1234567, "-1234567"},
                   Case{INT_MIN, "-2147483648"}}) {
        EXPECT_EQ(int2Coin(c.value), c.coin) << c.value;
    }
    EXPECT_EQ(int2string(-42), "-42");
    EXPECT_EQ(int2string(INT_MIN), "-2147483648");
    EXPECT_EQ(llong2string(9000000000123LL), "9000000000123");
    EXPECT_EQ(llong2string(LLONG_MIN), "-9223372036854775808");
    // Only the letters a to z change; the two bytes of the accented character pass through, as
    // upper-casing single bytes would break UTF-8.
    EXPECT_EQ(lowToUpper("abc-XYZ_\xc3\xa9z"), "ABC-XYZ_\xc3\xa9Z");
}

TEST(TimeFormatting, ReadsTheEngineClock) {
    // The virtual clock is UTC: 2026-01-05 08:00:00 plus 1.25 s.
    engine::test::useVirtualClock(1767600000LL * 1000000LL + 1250000);
    // The clock is set in microseconds. The extra 1.25 s shows up as 1 in whole seconds, the
    // fraction being cut off, and as 1250 in milliseconds.
    EXPECT_EQ(gettime(), 1767600001);
    EXPECT_EQ(getCurrentTime(), 1767600001250LL);
    EXPECT_EQ(time2str(gettime()), "2026-01-05 08:00:01");
    EXPECT_EQ(getHourMinute(), "08:00");
    struct Case {
        long seconds;
        const char* text;
    };
    // Covers the epoch, a leap day in a century year, the last second of a day and a time before
    // 1970.
    for (Case c : {Case{0, "1970-01-01 00:00:00"}, Case{951782400, "2000-02-29 00:00:00"},
                   Case{1767657599, "2026-01-05 23:59:59"}, Case{-1, "1969-12-31 23:59:59"}}) {
        EXPECT_EQ(time2str(c.seconds), c.text) << c.seconds;
    }
    engine::test::useWallClock();
}

TEST(TimeFormatting, UnconvertibleTimeGivesTheEmptyText) {
    engine::test::useVirtualClock();
    // With a 64-bit long the year of this time does not fit the int in struct tm, so there is no
    // date to format.
    EXPECT_EQ(time2str(LONG_MAX), "");
    engine::test::useWallClock();
}

TEST(Random, StaysInItsRange) {
    srand48(7);
    for (int i = 0; i < 10000; ++i) {
        double r = random(2.0, 5.0);
        // The upper bound is excluded unless both bounds are equal; then that value is returned.
        ASSERT_GE(r, 2.0);
        ASSERT_LT(r, 5.0);
    }
    EXPECT_EQ(random(3.0, 3.0), 3.0);
}

TEST(TextTrim, OnlySpacesCount) {
    struct Case {
        const char* in;
        const char* left;
        const char* right;
    };
    // A text of nothing but spaces comes back whole from both functions, and tabs are kept.
    for (Case c : {Case{"  ab  ", "ab  ", "  ab"}, Case{"ab", "ab", "ab"}, Case{"   ", "   ", "   "},
                   Case{"", "", ""}, Case{"\tab\t", "\tab\t", "\tab\t"}, Case{" a b ", "a b ", " a b"}}) {
        EXPECT_EQ(ltrim(c.in), c.left) << "'" << c.in << "'";
        EXPECT_EQ(rtrim(c.in), c.right) << "'" << c.in << "'";
    }
}

TEST(SplitToVector, Pieces) {
    struct Case {
        const char* text;
        const char* sep;
        std::vector<std::string> pieces;
    };
    // There is one piece more than there are separators, so a separator at an end, or two in a
    // row, gives an empty piece. An empty separator leaves the text whole, and null text counts as
    // empty.
    const Case cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}}, {"abc", ",", {"abc"}},           {"a,", ",", {"a", ""}},
        {"", ",", {""}},                 {",a", ",", {"", "a"}},           {"a@!@b", "@!@", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},   {"abc", "", {"abc"}},             {nullptr, ",", {""}},
    };
    for (const Case& c : cases) {
        // The entry already there must survive: pieces are appended and the vector is not cleared.
        std::vector<std::string> pieces = {"kept"};
        splitToVector(c.text, pieces, c.sep);
        std::vector<std::string> want = {"kept"};
        want.insert(want.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, want) << (c.text ? c.text : "(null)") << " / " << c.sep;
    }
}

// The width is the number of leading one bits, so 0xe4 (11100100) gives 3. Plain ASCII and the
// lone continuation byte 0x80 give 1, so a caller stepping through text always moves on.
TEST(Utf8Width, BytesOfWord) {
    struct Case {
        unsigned char lead;
        int bytes;
    };
    for (Case c : {Case{'a', 1}, Case{0x00, 1}, Case{0x7f, 1}, Case{0x80, 1}, Case{0xc3, 2}, Case{0xe4, 3},
                   Case{0xf0, 4}, Case{0xf8, 5}, Case{0xfc, 6}, Case{0xfe, 7}, Case{0xff, 8}}) {
        EXPECT_EQ(bytesOfWord(static_cast<char>(c.lead)), c.bytes) << int(c.lead);
    }
}

// splitLongString into an exact-size heap buffer, so that asan sees any read or write past it.
std::string split(const std::string& text, int size, int width, const char* sep = "|") {
    auto in = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(in.get(), text.c_str(), text.size() + 1);
    auto out = std::make_unique<char[]>(static_cast<size_t>(size));
    splitLongString(in.get(), out.get(), size, width, sep);
    // The size must be at least 1 here. A non-zero byte would mean that text had run into the
    // terminator's place.
    EXPECT_EQ(out[static_cast<size_t>(size) - 1], '\0');
    return out.get();
}

TEST(Utf8Width, SplitLongString) {
    const std::string cjk = "\xe4\xb8\x80";  // one three-byte character
    struct Case {
        const char* what;
        std::string text;
        int size;
        int width;
        std::string want;
    };
    // The results fit a count of 1 for an ASCII character and 2 for a wide one, with the separator
    // put before the next character once a piece has reached twice the width minus 1. At width 2
    // that limit is 3: a, b and a wide one make 4, then a wide one and c make 3, then d follows
    // alone. For the sizes, seven letters, a separator and the terminator need 9 bytes; with 8 the
    // separator is left out.
    const std::vector<Case> cases = {
        {"seven ASCII per piece", "abcdefghij", 64, 4, "abcdefg|hij"},
        {"exactly seven", "abcdefg", 64, 4, "abcdefg"},
        {"four wide per piece", cjk + cjk + cjk + cjk + cjk, 64, 4, cjk + cjk + cjk + cjk + "|" + cjk},
        {"mixed", "ab" + cjk + cjk + "cd", 64, 2, "ab" + cjk + "|" + cjk + "c|d"},
        {"empty", "", 64, 4, ""},
        {"output full", "abcdefghij", 5, 40, "abcd"},
        {"separator just fits", "abcdefgh", 9, 4, "abcdefg|"},
        {"separator does not fit", "abcdefgh", 8, 4, "abcdefg"},
        {"character does not fit whole", "ab" + cjk, 5, 40, "ab"},
        {"truncated sequence at the end", std::string("ab\xe4\xb8"), 64, 40, "ab\xe4\xb8"},
        {"lead of eight bytes at the end", std::string("a\xff"), 64, 40, "a\xff"},
        {"lead of eight bytes, three left", std::string("a\xff\x80\x80"), 64, 40, "a\xff\x80\x80"},
        {"lone continuation bytes", std::string("\x80\x80\x80"), 64, 40, "\x80\x80\x80"},
        {"width 0 separates every character", "ab", 64, 0, "|a|b"},
        {"size 1", "abc", 1, 4, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text, c.size, c.width), c.want) << c.what;

    // Null input and unusable buffers are refused without touching memory they do not own.
    char out[4] = {'x', 'x', 'x', 'x'};
    splitLongString(nullptr, out, 4, 4, "|");
    EXPECT_EQ(out[0], '\0');
    splitLongString("abc", out, 0, 4, "|");
    splitLongString("abc", nullptr, 4, 4, "|");
    // A null separator adds nothing between pieces, so three letters and the terminator fill the
    // four bytes.
    splitLongString("abcdefghij", out, 4, 1, nullptr);
    EXPECT_STREQ(out, "abc");
}

TEST(Utf8Width, SplitHeadString) {
    const std::string cjk = "\xe4\xb8\x80";
    struct Case {
        const char* what;
        std::string text;
        unsigned width;
        std::string want;
    };
    // The width is counted as in splitLongString, and the suffix is added only when something was
    // cut. It comes on top of the width: eight letters become seven plus three dots.
    const std::vector<Case> cases = {
        {"seven letters fit width 4", "abcdefg", 4, "abcdefg"},
        {"eight letters are cut to seven", "abcdefgh", 4, "abcdefg..."},
        {"four wide characters fit", cjk + cjk + cjk + cjk, 4, cjk + cjk + cjk + cjk},
        {"five are cut to four", cjk + cjk + cjk + cjk + cjk, 4, cjk + cjk + cjk + cjk + "..."},
        {"empty", "", 4, ""},
        {"a truncated name", std::string("abcdefg\xe4\xb8"), 4, "abcdefg..."},
        {"long text, wide width, returned whole", std::string(300, 'a'), 1000, std::string(300, 'a')},
    };
    for (const Case& c : cases) EXPECT_EQ(splitHeadString(c.text.c_str(), c.width, "..."), c.want) << c.what;
    // Null text gives a single space, unlike empty text, which stays empty.
    EXPECT_EQ(splitHeadString(nullptr, 4, "..."), " ");
    EXPECT_EQ(splitHeadString("abcdefgh", 4, nullptr), "abcdefg");
    EXPECT_EQ(splitHeadString(std::string("abcdefgh"), 4, std::string("~")), "abcdefg~");
}

// RFC 1321, appendix A.5.
TEST(MD5, TestSuiteOfTheRfc) {
    struct Case {
        const char* text;
        const char* digest;
    };
    // The 62-character text leaves no room in its 64-byte block for the padding and length, and
    // the 80-character one is longer than a block, so both need a second block.
    for (Case c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
                   Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                   Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                   Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                   Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                        "d174ab98d277d9f5a5611c2c9f419d9f"},
                   Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                        "57edf4a22be3c955ac49da2e2107b67a"}}) {
        EXPECT_EQ(CMD5Encrypt::EncryptData(reinterpret_cast<const unsigned char*>(c.text)), c.digest) << c.text;
    }
    EXPECT_EQ(CMD5Encrypt::EncryptData(nullptr), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5, OneContextDigestsTextsInTurnAndInPieces) {
    CMD5 md5;
    unsigned char first[16], second[16], whole[16];
    const std::string text(1000, 'q');
    md5.MD5Update(reinterpret_cast<const unsigned char*>(text.data()), 1000);
    md5.MD5Final(first);
    // Fed in uneven pieces, after a Final: the same digest.
    for (size_t at = 0, step = 1; at < text.size(); at += step, step = step * 2 + 1)
        md5.MD5Update(reinterpret_cast<const unsigned char*>(text.data() + at),
                      static_cast<unsigned>(std::min(step, text.size() - at)));
    // The pieces were 1, 3, 7 and so on up to 255 bytes, 502 in all, and then the remaining 498.
    // They cross the 64-byte blocks at uneven places.
    md5.MD5Final(second);
    EXPECT_EQ(0, std::memcmp(first, second, 16));
    // MD5Final also starts the context afresh; otherwise this digest would still depend on the
    // text before.
    md5.MD5Final(whole);  // nothing fed: the digest of the empty text
    EXPECT_EQ(whole[0], 0xd4);
    EXPECT_EQ(whole[15], 0x7e);
}

}  // namespace
