/*
 * Formats prices through one bounded buffer; the two public functions differ only in when they
 * show decimals.
 */
#include "lobbylayer/common/PriceText.h"

#include <cmath>
#include <cstdio>

namespace {

std::string format(const char* fmt, float price) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, fmt, static_cast<double>(price));
    if (n < 0) return std::string();
    // snprintf returns the untruncated length, so it is capped at the 63 characters buf can hold.
    return std::string(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

}  // namespace

std::string priceText(float price) {
    float whole = 0.0f;
    return format(std::modf(price, &whole) != 0.0f ? "%.2f" : "%.0f", price);
}

// With a first price of 6, a price of 12 gives "12.00" and 6 gives "6".
std::string giftPackPriceText(float price, float firstPrice) {
    return format(price - firstPrice > 0.0f ? "%.2f" : "%.0f", price);
}
