// The coloured text of a pay description.
//
// A description may mark coloured parts as "{text[RRGGBB]}" (RRGGBB hexadecimal). splitPayDesc cuts
// it into segments in order: marked parts in their colour, everything around them in the default
// colour. Parsing stops at the first mark that is not well formed ("[" after "{", "]" after "[", "}"
// directly after "]"), and the rest is shown as plain text, so no description is ever lost. A colour
// is the leading hexadecimal digits between the brackets (none reads 0), kept to 24 bits.
// Pure functions; any thread.
#pragma once

#include <string>
#include <vector>

// One coloured segment of a pay description: 0xRRGGBB and its text.
struct dataInfo {
    dataInfo(int color, std::string text) : color(color), text(std::move(text)) {}
    int color;
    std::string text;
};

// (87, 44, 15): the pay dialog's text colour.
constexpr int kPayDescDefaultColor = 0x572C0F;

std::vector<dataInfo> splitPayDesc(const std::string& desc);
