// Card drawing as data: sheet, card cell and glyph cell and position for each kind of value.
#include "Classes/PokerDraw.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sheet sizes: faces 7 x 100 wide, 140 high; backs 3 x 100; glyphs 13 x 20 by 4 x 25.
constexpr float kFaceW = 700, kBackW = 300, kSheetH = 140, kGlyphW = 260, kGlyphH = 100;

PokerDrawPlan planFor(int value) {
    const float w = PokerDraw::isBack(value) ? kBackW : kFaceW;
    return PokerDraw::plan(value, w, kSheetH, kGlyphW, kGlyphH);
}

TEST(PokerDraw, PlansAsATable) {
    struct Case {
        int value;
        bool draw;
        std::string sheet;
        float cardX;
        bool glyph;
        float glyphX, glyphY;
    } cases[] = {
        {0, true, PokerDraw::kBackSheet, 200, false, 0, 0},
        {174, true, PokerDraw::kBackSheet, 100, false, 0, 0},
        {175, true, PokerDraw::kBackSheet, 0, false, 0, 0},
        {0x11, true, PokerDraw::kFaceSheet, 0, true, 0, 0},       // ace, suit 1
        {0x2A, true, PokerDraw::kFaceSheet, 100, true, 180, 25},  // ten, suit 2
        {0x85, true, PokerDraw::kFaceSheet, 200, true, 80, 50},   // five, suit 8
        {0x43, true, PokerDraw::kFaceSheet, 300, true, 40, 75},   // three, suit 4
        {27, true, PokerDraw::kFaceSheet, 400, true, 200, 0},     // jack, suit 1
        {75, true, PokerDraw::kFaceSheet, 400, true, 200, 75},    // jack, suit 4
        {0x1C, true, PokerDraw::kFaceSheet, 500, true, 220, 0},   // queen
        {0x8D, true, PokerDraw::kFaceSheet, 600, true, 240, 50},  // king, suit 8
        {0x31, false, PokerDraw::kFaceSheet, 0, false, 0, 0},     // suit 3 is no suit
        {0x05, false, PokerDraw::kFaceSheet, 0, false, 0, 0},     // no suit
        {0x10, false, PokerDraw::kFaceSheet, 0, false, 0, 0},     // point 0
        {0x1E, false, PokerDraw::kFaceSheet, 0, false, 0, 0},     // point 14
    };
    for (const Case& c : cases) {
        PokerDrawPlan p = planFor(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(p.draw, c.draw);
        EXPECT_EQ(std::string(p.sheet), c.sheet);
        if (!c.draw) continue;
        const float cellW = 100;  // 700 / 7 and 300 / 3
        EXPECT_FLOAT_EQ(p.card.x, c.cardX);
        EXPECT_FLOAT_EQ(p.card.y, 0);
        EXPECT_FLOAT_EQ(p.card.w, cellW);
        EXPECT_FLOAT_EQ(p.card.h, kSheetH);
        EXPECT_EQ(p.hasGlyph, c.glyph);
        if (!c.glyph) continue;
        EXPECT_FLOAT_EQ(p.glyph.x, c.glyphX);
        EXPECT_FLOAT_EQ(p.glyph.y, c.glyphY);
        EXPECT_FLOAT_EQ(p.glyph.w, 20);
        EXPECT_FLOAT_EQ(p.glyph.h, 25);
        EXPECT_FLOAT_EQ(p.glyphX, 16);
        EXPECT_FLOAT_EQ(p.glyphY, 0.73f * kSheetH);
    }
}

TEST(PokerDraw, SuitAndPoint) {
    EXPECT_EQ(PokerDraw::color(75), 4);
    EXPECT_EQ(PokerDraw::point(75), 11);
    EXPECT_EQ(PokerDraw::color(0x8D), 8);
    EXPECT_EQ(PokerDraw::point(0x8D), 13);
}

}  // namespace
