// The radix order of the list sorts and the number keys it sorts by.
#include <gtest/gtest.h>

#include "model/keyorder.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

// Keys that differ in one byte only, in several bytes, or not at all: ascending, ties in their order.
TEST(KeyOrder, OrdersByKeysKeepingTiesInOrder)
{
    const struct
    {
        std::vector<uint64_t> keys;
        std::vector<size_t> expected;
    } cases[] = {
        {{}, {}},
        {{7, 7, 7}, {0, 1, 2}},
        {{3, 1, 2, 1}, {1, 3, 2, 0}},
        {{uint64_t(1) << 56, 5, uint64_t(1) << 40, 5, 0}, {4, 1, 3, 2, 0}},
        {{~uint64_t(0), 0x100, 0xff, ~uint64_t(0) - 1}, {2, 1, 3, 0}},
    };
    for (const auto& test : cases)
    {
        std::vector<size_t> order(test.keys.size());
        std::iota(order.begin(), order.end(), 0);
        StableOrderByKeys(order, test.keys);
        EXPECT_EQ(order, test.expected);
    }
    // An order given keeps its own sequence among equal keys.
    std::vector<size_t> order{3, 2, 1, 0};
    StableOrderByKeys(order, {1, 0, 1, 0});
    EXPECT_EQ(order, (std::vector<size_t>{3, 1, 2, 0}));
}

TEST(KeyOrder, NumberKeysFollowTheNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double ascending[] = {std::nan(""), -inf, -1e300, -2.5, -1, -1e-300, 0, 1e-300, 0.25, 1, 3, 1e300, inf};
    for (size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(NumberKey(ascending[i - 1]), NumberKey(ascending[i])) << ascending[i - 1] << " " << ascending[i];
    EXPECT_EQ(NumberKey(-0.0), NumberKey(0.0));
}
