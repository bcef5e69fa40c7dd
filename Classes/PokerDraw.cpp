/*
 * Works out source rectangles and the glyph position by arithmetic on the sheet sizes alone, so a
 * plan needs no loaded image.
 */
#include "Classes/PokerDraw.h"

PokerDrawPlan PokerDraw::plan(int value, float sheetW, float sheetH, float glyphSheetW, float glyphSheetH) {
    PokerDrawPlan p;
    p.sheet = sheetFor(value);
    // Backs go first: 174 is 0xAE, which the suit switch would read as suit 10 and leave undrawn.
    if (isBack(value)) {
        const float w = sheetW / 3;
        const int column = value == 175 ? 0 : value == 174 ? 1 : 2;
        p.draw = true;
        p.card = {column * w, 0, w, sheetH};
        return p;
    }
    int column = -1;
    switch (color(value)) {
        case 1:
            column = 0;
            break;
        case 2:
            column = 1;
            break;
        case 8:
            column = 2;
            break;
        case 4:
            column = 3;
            break;
        default:
            return p;  // no such suit: nothing is drawn
    }
    const int row = column;
    const int pt = point(value);
    // Points the server never sends (0, 14, 15) have no glyph: they are not drawn.
    if (pt < 1 || pt > 13) return p;
    // Court cards share columns, so row keeps the suit. Value 44 (0x2C) is suit 2, point 12: row
    // 1, card column 5, glyph column 11.
    if (pt >= 11) column = 4 + (pt - 11);
    const float w = sheetW / 7;
    const float gw = glyphSheetW / 13, gh = glyphSheetH / 4;
    p.draw = true;
    p.card = {column * w, 0, w, sheetH};
    p.hasGlyph = true;
    p.glyph = {(pt - 1) * gw, row * gh, gw, gh};
    p.glyphX = 0.16f * w;
    p.glyphY = 0.73f * sheetH;
    return p;
}
