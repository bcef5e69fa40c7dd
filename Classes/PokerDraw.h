// How a card value is drawn from the card sheets, as data: which sheet, which cell, and where the
// value glyph goes. The game logic applies a plan to a sprite; tests read the plan directly.
//
// Card value: low 4 bits the point (1 ace .. 13 king), bits 4-7 the suit flag (1, 2, 4 or 8).
// 0 is a card face down; 174 and 175 are two further back faces.
//   "game/images/poker_bg.png"     7 columns x 1 row: columns 0-3 number cards of the suits 1, 2, 8,
//                                  4; columns 4, 5, 6 jack, queen and king of every suit
//   "game/images/poker_ebg.png"    3 columns x 1 row: 175, 174, 0
//   "game/images/poker_value.png"  13 x 4 glyphs: column point - 1, rows 0-3 for the suits 1, 2, 8, 4
// Rectangles are in the sheet's own coordinates, origin at its top left. Pure; any thread.
#pragma once

struct PokerRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct PokerDrawPlan {
    bool draw = false;  // false: the value cannot be drawn (unknown suit or point)
    const char* sheet = nullptr;
    PokerRect card;                // the card's cell on sheet
    bool hasGlyph = false;         // faces carry a value glyph; backs do not
    PokerRect glyph;               // the glyph's cell on the glyph sheet
    float glyphX = 0, glyphY = 0;  // the glyph's position inside the card
};

class PokerDraw {
public:
    static constexpr const char* kFaceSheet = "game/images/poker_bg.png";
    static constexpr const char* kBackSheet = "game/images/poker_ebg.png";
    static constexpr const char* kGlyphSheet = "game/images/poker_value.png";

    static int color(int value) { return (value >> 4) & 15; }
    static int point(int value) { return value & 15; }
    static bool isBack(int value) { return value == 0 || value == 174 || value == 175; }
    // The card sheet a value is drawn from.
    static const char* sheetFor(int value) { return isBack(value) ? kBackSheet : kFaceSheet; }

    // The plan for value, given the sizes (in points) of its card sheet and of the glyph sheet.
    static PokerDrawPlan plan(int value, float sheetW, float sheetH, float glyphSheetW, float glyphSheetH);
};
