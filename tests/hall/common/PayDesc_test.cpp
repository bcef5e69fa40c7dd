// The pay description's colour marks and the price texts of the purchase screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobbylayer/common/PayDesc.h"
#include "lobbylayer/common/PriceText.h"

namespace {

// Short name for the colour given to text outside the marks, which keeps the table below readable.
constexpr int kPlain = kPayDescDefaultColor;

struct MarkupCase {
    const char* name;
    std::string desc;
    std::vector<std::pair<int, std::string>> segments;
};

// Turns the segments into pairs, so a whole list can be compared in one step and printed when it
// differs.
std::vector<std::pair<int, std::string>> flatten(const std::vector<dataInfo>& segments) {
    std::vector<std::pair<int, std::string>> out;
    for (const dataInfo& s : segments) out.emplace_back(s.color, s.text);
    return out;
}

TEST(PayDesc, SplitsColouredMarksInOrder) {
    // A mark is text, then a hex colour in brackets, all in braces. The scan stops at the first
    // mark that does not fit and keeps the rest as one plain piece, broken mark included. Pieces
    // between marks are kept only if not empty, while a mark with empty text still gives a
    // segment. For seven digits the low 24 bits count: 1FF0000 becomes FF0000.
    const MarkupCase cases[] = {
        {"coloured word between plain text", "Pay {now[FF0000]} please",
         {{kPlain, "Pay "}, {0xFF0000, "now"}, {kPlain, " please"}}},
        {"two marks, nothing plain", "{a[00FF00]}{b[0000FF]}", {{0x00FF00, "a"}, {0x0000FF, "b"}}},
        {"no closing bracket stops at once", "x{y[zz}", {{kPlain, "x{y[zz}"}}},
        {"brace not directly after the bracket", "a{b[FF0000] }c", {{kPlain, "a{b[FF0000] }c"}}},
        {"no closing brace", "a{b[FF0000]", {{kPlain, "a{b[FF0000]"}}},
        {"a bracket before the brace stops the loop", "[x] {b[FF0000]}", {{kPlain, "[x] {b[FF0000]}"}}},
        {"a later broken mark keeps the rest plain", "{a[00FF00]} and {b[12", {{0x00FF00, "a"}, {kPlain, " and {b[12"}}},
        {"no marks", "plain text", {{kPlain, "plain text"}}},
        {"empty", "", {}},
        {"lower-case digits", "{x[00ff7f]}", {{0x00FF7F, "x"}}},
        {"not a number reads 0", "{x[zz]}", {{0, "x"}}},
        {"digits beyond six keep the last 24 bits", "{x[1FF0000]}", {{0xFF0000, "x"}}},
        {"empty text between the marks", "{[FF0000]}!", {{0xFF0000, ""}, {kPlain, "!"}}},
    };
    for (const MarkupCase& c : cases) EXPECT_EQ(flatten(splitPayDesc(c.desc)), c.segments) << c.name;
}

TEST(PriceText, WholePricesWithoutDecimals) {
    // A whole price loses its decimals and others get exactly two, so 30.5 reads 30.50. Zero and
    // negative whole prices follow the same rule.
    const std::pair<float, const char*> cases[] = {{6.0f, "6"}, {30.5f, "30.50"}, {0.1f, "0.10"}, {0.0f, "0"},
                                                   {12.0f, "12"}, {-1.0f, "-1"}};
    for (const auto& c : cases) EXPECT_EQ(priceText(c.first), c.second) << c.first;
}

TEST(PriceText, GiftPackComparesWithTheFirstGiftPack) {
    // (price, first gift pack's price) -> text: decimals only above the first price, even for a whole
    // price; a fractional price at or below it loses its decimals.
    const struct {
        float price, first;
        const char* text;
    } cases[] = {{6.0f, 6.0f, "6"}, {12.0f, 6.0f, "12.00"}, {5.5f, 6.0f, "6"}, {6.5f, 6.5f, "6"}, {8.8f, 6.0f, "8.80"}};
    // Without decimals the price is rounded, and an exact half goes to the even neighbour: 5.5 and
    // 6.5 both read 6. With a first price of 6, 12 lies above it and keeps its decimals as 12.00,
    // while 6 itself does not.
    for (const auto& c : cases) EXPECT_EQ(giftPackPriceText(c.price, c.first), c.text) << c.price << " " << c.first;
}

}  // namespace
