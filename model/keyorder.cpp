#include "model/keyorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace
{
// The keys travel with their indices, so that each radix pass reads them in order.
struct CKeyed
{
    uint64_t key;
    size_t index;
};

// One counting pass over the key's bits from `low` up, under `mask`: a bucket for every value between
// the least and the most, when they span few values (a name's place among the rows). False when they
// span too many for buckets, the order unchanged.
bool CountingOrder(std::vector<size_t>& order, const std::vector<uint64_t>& keys, int low, uint64_t mask)
{
    uint64_t least = mask;
    uint64_t most = 0;
    for (size_t index : order)
    {
        const uint64_t value = keys[index] >> low & mask;
        least = std::min(least, value);
        most = std::max(most, value);
    }
    if (most - least >= std::max<uint64_t>(2 * order.size(), 256))
        return false;
    std::vector<size_t> starts(most - least + 1);
    for (size_t index : order)
        ++starts[(keys[index] >> low & mask) - least];
    size_t total = 0;
    for (size_t& start : starts)
        total += std::exchange(start, total);
    std::unique_ptr<size_t[]> counted(new size_t[order.size()]);
    for (size_t index : order)
        counted[starts[(keys[index] >> low & mask) - least]++] = index;
    std::copy(counted.get(), counted.get() + order.size(), order.begin());
    return true;
}

// LSD radix passes over the bytes at those shifts, lowest first.
void RadixOrder(std::vector<size_t>& order, const std::vector<uint64_t>& keys, const std::vector<int>& shifts)
{
    const size_t count = order.size();
    std::unique_ptr<CKeyed[]> items(new CKeyed[count]);
    std::unique_ptr<CKeyed[]> moved(new CKeyed[count]);
    for (size_t i = 0; i < count; ++i)
        items[i] = {keys[order[i]], order[i]};
    for (int shift : shifts)
    {
        size_t starts[256] = {};
        for (size_t i = 0; i < count; ++i)
            ++starts[items[i].key >> shift & 0xff];
        size_t total = 0;
        for (size_t& start : starts)
            total += std::exchange(start, total);
        for (size_t i = 0; i < count; ++i)
            moved[starts[items[i].key >> shift & 0xff]++] = items[i];
        items.swap(moved);
    }
    for (size_t i = 0; i < count; ++i)
        order[i] = items[i].index;
}
}

void StableOrderByKeys(std::vector<size_t>& order, const std::vector<uint64_t>& keys)
{
    uint64_t anySet = 0;
    uint64_t allSet = ~uint64_t(0);
    for (size_t index : order)
    {
        anySet |= keys[index];
        allSet &= keys[index];
    }
    // A byte that every key shares leaves the order as it is.
    const uint64_t varying = anySet ^ allSet;
    std::vector<int> shifts;
    for (int shift = 0; shift < 64; shift += 8)
        if (varying >> shift & 0xff)
            shifts.push_back(shift);
    // Passes go from the lowest byte up, each keeping the order of the one before: the first passes are
    // spared when the order already follows their bytes (rows in name order sorted by another column).
    size_t spared = shifts.size();
    for (; spared > 0; --spared)
    {
        uint64_t mask = 0;
        for (size_t i = 0; i < spared; ++i)
            mask |= uint64_t(0xff) << shifts[i];
        const auto descent = std::adjacent_find(order.begin(), order.end(), [&keys, mask](size_t a, size_t b) {
            return (keys[a] & mask) > (keys[b] & mask);
        });
        if (descent == order.end())
            break;
    }
    shifts.erase(shifts.begin(), shifts.begin() + static_cast<std::ptrdiff_t>(spared));
    if (shifts.empty())
        return;
    const int width = shifts.back() + 8 - shifts.front();
    if (width <= 24 && CountingOrder(order, keys, shifts.front(), (uint64_t(1) << width) - 1))
        return;
    RadixOrder(order, keys, shifts);
}

uint64_t NumberKey(double value)
{
    if (std::isnan(value))
        return 0;
    if (value == 0)
        value = 0;
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Negative numbers have their order reversed in the bits below the sign.
    return bits >> 63 ? ~bits : bits | uint64_t(1) << 63;
}
