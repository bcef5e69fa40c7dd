// Price texts of the purchase screens. Pure functions; any thread.
#pragma once

#include <string>

// "%.2f" when the price has a fractional part, else "%.0f" (shop, VIP).
std::string priceText(float price);
// The gift pack's line: "%.2f" only when the price is above the first gift pack's price, else "%.0f".
std::string giftPackPriceText(float price, float firstPrice);
