// The radix order of the list sorts and the number keys it sorts by.
#include <gtest/gtest.h>

#include "model/keyorder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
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

// The shapes the list sorts give: rows already in name order sorted by a column above it (the low passes
// spared), a name's places alone (one counting pass, from a least value above zero), and keys too
// spread for counting; each in the order a comparison sort gives.
TEST(KeyOrder, EachShapeOfKeysGivesTheComparisonSortsOrder)
{
    std::mt19937_64 random(26);
    const size_t rows = 3000;
    const struct
    {
        const char* shape;
        std::function<uint64_t(size_t)> key;
    } cases[] = {
        {"a column above places in order", [&](size_t i) { return (random() % 40) << 32 | i; }},
        {"a column above places in order but one",
         [&](size_t i) { return (random() % 40) << 32 | (i == 1500 ? 7 : i); }},
        {"places from 1,000", [&](size_t) { return 1000 + random() % rows; }},
        {"places with ties", [&](size_t) { return random() % 50; }},
        {"three bytes, too spread to count", [&](size_t) { return random() % (uint64_t(1) << 24); }},
        {"all bytes", [&](size_t) { return random(); }},
        {"already in order", [&](size_t i) { return uint64_t(i) << 20; }},
    };
    for (const auto& test : cases)
    {
        std::vector<uint64_t> keys(rows);
        for (size_t i = 0; i < rows; ++i)
            keys[i] = test.key(i);
        for (bool given : {false, true})
        {
            std::vector<size_t> order(rows);
            std::iota(order.begin(), order.end(), 0);
            if (given)
                std::shuffle(order.begin(), order.end(), random);
            std::vector<size_t> expected = order;
            std::stable_sort(expected.begin(), expected.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
            StableOrderByKeys(order, keys);
            EXPECT_EQ(order, expected) << test.shape << (given ? ", shuffled" : "");
        }
    }
}

TEST(KeyOrder, NumberKeysFollowTheNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double ascending[] = {std::nan(""), -inf, -1e300, -2.5, -1, -1e-300, 0, 1e-300, 0.25, 1, 3, 1e300, inf};
    for (size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(NumberKey(ascending[i - 1]), NumberKey(ascending[i])) << ascending[i - 1] << " " << ascending[i];
    EXPECT_EQ(NumberKey(-0.0), NumberKey(0.0));
}
