/*
 * Cuts a description into coloured segments from left to right, taking one mark off the front of
 * the remaining text in each pass. "Pay {5[FF0000]} now" gives "Pay " in the default colour, "5"
 * in 0xFF0000 and " now" in the default colour.
 */
#include "lobbylayer/common/PayDesc.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int parseColor(const std::string& text) {
    unsigned value = 0;
    for (char c : text) {
        int digit = hexValue(c);
        if (digit < 0) break;
        // The mask keeps the last six digits of a longer run: 12FF0000 becomes 0xFF0000.
        value = ((value << 4) | static_cast<unsigned>(digit)) & 0xFFFFFFu;
    }
    return static_cast<int>(value);
}

}  // namespace

std::vector<dataInfo> splitPayDesc(const std::string& desc) {
    std::vector<dataInfo> segments;
    std::string rest = desc;
    while (rest.find('{') != std::string::npos) {
        const size_t open = rest.find('{');
        const size_t colorOpen = rest.find('[');
        const size_t colorClose = rest.find(']');
        const size_t close = rest.find('}');
        // Each search finds the first such character in the remaining text, so a stray "]" before
        // the mark also ends the parsing.
        const bool wellFormed = colorOpen != std::string::npos && colorOpen > open &&
                                colorClose != std::string::npos && colorClose > colorOpen &&
                                close != std::string::npos && close == colorClose + 1;
        if (!wellFormed) break;
        if (open > 0) segments.emplace_back(kPayDescDefaultColor, rest.substr(0, open));
        segments.emplace_back(parseColor(rest.substr(colorOpen + 1, colorClose - colorOpen - 1)),
                              rest.substr(open + 1, colorOpen - open - 1));
        rest = rest.substr(close + 1);
    }
    if (!rest.empty()) segments.emplace_back(kPayDescDefaultColor, rest);
    return segments;
}
