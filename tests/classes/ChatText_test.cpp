// The table chat format as the receiving side reads it: faces, quick phrases, plain text and thrown
// expressions; prefixes count only at the start and numbers are range-checked.
#include "Classes/ChatText.h"

#include <gtest/gtest.h>

namespace {

// The prefixes are passed in as arguments, so these spellings need not match those used anywhere
// else.
const std::string kFace = "[face]";
const std::string kPhrase = "[say]";
const std::string kExpress = "[throw]";

// A face needs two digits from 01 to 30. Out of range, 31 still reports face 31 with valid false,
// whereas unreadable digits leave face at 0. A phrase drops its prefix and two index digits, so
// 03Good luck shows Good luck. Without those digits the whole line falls back to plain text,
// prefix included.
TEST(ChatText, LinesAsATable) {
    struct Case {
        std::string text;
        ChatText::Kind kind;
        int face;
        bool valid;
        std::string shown;
    } cases[] = {
        {kFace + "07", ChatText::Face, 7, true, ""},
        {kFace + "30", ChatText::Face, 30, true, ""},
        {kFace + "12", ChatText::Face, 12, true, ""},
        {kFace + "00", ChatText::Face, 0, false, ""},
        {kFace + "31", ChatText::Face, 31, false, ""},
        {kFace + "7", ChatText::Face, 0, false, ""},   // one digit only
        {kFace + "x7", ChatText::Face, 0, false, ""},  // not a number
        {kFace + "-1", ChatText::Face, 0, false, ""},
        {kFace, ChatText::Face, 0, false, ""},
        {"hi" + kFace + "07", ChatText::Plain, 0, true, "hi" + kFace + "07"},  // a prefix inside is text
        {kPhrase + "03Good luck", ChatText::Phrase, 0, true, "Good luck"},
        {kPhrase + "09", ChatText::Phrase, 0, true, ""},
        {kPhrase + "ab hello", ChatText::Plain, 0, true, kPhrase + "ab hello"},  // no index digits
        {kPhrase + "0", ChatText::Plain, 0, true, kPhrase + "0"},
        {"well " + kPhrase + "03x", ChatText::Plain, 0, true, "well " + kPhrase + "03x"},
        {"hello", ChatText::Plain, 0, true, "hello"},
        {"", ChatText::Plain, 0, true, ""},
        {"%s%n%d", ChatText::Plain, 0, true, "%s%n%d"},
    };
    for (const auto& c : cases) {
        ChatText::Line line = ChatText::read(c.text, kFace, kPhrase);
        EXPECT_EQ(line.kind, c.kind) << c.text;
        EXPECT_EQ(line.face, c.face) << c.text;
        EXPECT_EQ(line.valid, c.valid) << c.text;
        EXPECT_EQ(line.shown, c.shown) << c.text;
    }
}

// The first digit after the prefix is skipped and the rest is the kind: 14 gives 4 and 07 gives 7.
// The highest kind accepted here is 7, and a sign or an overlong number is refused.
TEST(ChatText, ExpressionKinds) {
    struct Case {
        std::string text;
        bool ok;
        std::string kindText;
        int kind;
    } cases[] = {
        {kExpress + "10", true, "0", 0},
        {kExpress + "14", true, "4", 4},
        {kExpress + "07", true, "7", 7},
        {kExpress + "18", false, "", 0},  // no such kind
        {kExpress + "1", false, "", 0},   // no kind at all
        {kExpress, false, "", 0},
        {kExpress + "1-1", false, "", 0},
        {kExpress + "199999999999", false, "", 0},
        {"x" + kExpress + "14", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string kindText;
        // Starting at -1 means that a row expecting kind 0 passes only if the call really wrote
        // it.
        int kind = -1;
        EXPECT_EQ(ChatText::readExpression(c.text, kExpress, kindText, kind), c.ok) << c.text;
        // The outputs are compared on success only, so the empty text and 0 in the refused rows
        // are fillers, not promised values.
        if (c.ok) {
            EXPECT_EQ(kindText, c.kindText) << c.text;
            EXPECT_EQ(kind, c.kind) << c.text;
        }
    }
}

// Any text starts with an empty string, so a bare prefix comparison would turn 07 into a face and
// 14 into an expression. An empty prefix has to be ruled out separately.
TEST(ChatText, AnEmptyPrefixNeverMatches) {
    EXPECT_EQ(ChatText::read("07", "", "").kind, ChatText::Plain);
    std::string kindText;
    int kind = 0;
    EXPECT_FALSE(ChatText::readExpression("14", "", kindText, kind));
}

}  // namespace
