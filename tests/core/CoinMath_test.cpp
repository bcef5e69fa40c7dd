// Coin arithmetic at the ends of the 32-bit range: sums and differences of server amounts are clamped,
// never wrapped, and a payment never shows less than the server's own amount.
#include <gtest/gtest.h>

#include <climits>

#include "Core/util/CoinMath.h"

namespace {

TEST(CoinMath, SumsClampAtTheEndsOfTheRangeInsteadOfWrapping) {
    struct Case {
        long long a, b, c;
        int sum;
    };
    const Case cases[] = {
        {1000, 2000, 0, 3000},
        {2147483000, 647, 0, INT_MAX},            // exactly the bound
        {2147483000, 648, 0, INT_MAX},            // just past it: clamped, not -2147483648
        {2147483000, 1000, 0, INT_MAX},           // the take-in that showed -2,147,483,296
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, 0, INT_MIN},
        {INT_MIN, INT_MIN, 0, INT_MIN},
        {-5, 3, 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(coins::add(c.a, c.b, c.c), c.sum) << c.a << " + " << c.b << " + " << c.c;
    EXPECT_EQ(coins::clamp(1LL << 40), INT_MAX);
    EXPECT_EQ(coins::clamp(-(1LL << 40)), INT_MIN);
}

TEST(CoinMath, APaymentNeverShowsLessThanTheServersOwnAmount) {
    struct Case {
        long long have, cost, more;
        int left;
    };
    const Case cases[] = {
        {5000, 2000, 0, 3000},
        {2000, 2000, 0, 0},         // the bound
        {1999, 2000, 0, 0},         // just past it: 0, not -1
        {-1, 2000, 0, -1},          // the server's negative amount stays (it showed -2001)
        {INT_MIN, INT_MAX, 0, INT_MIN},
        {1000, 100, 20, 880},       // take-in less bet and watch bet
        {1000, INT_MAX, INT_MAX, 0},
        {INT_MAX, -1000, 0, INT_MAX},  // a negative cost adds, clamped
        {2147483000, -1000, 0, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coins::afterPaying(c.have, c.cost, c.more), c.left) << c.have << " - " << c.cost << " - " << c.more;
}

}  // namespace
