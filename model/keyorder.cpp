#include "model/keyorder.h"

#include <cmath>
#include <cstring>

void StableOrderByKeys(std::vector<size_t>& order, const std::vector<uint64_t>& keys)
{
    // The keys travel with their indices, so that each pass reads them in order.
    struct CKeyed
    {
        uint64_t key;
        size_t index;
    };
    std::vector<CKeyed> items;
    items.reserve(order.size());
    uint64_t anySet = 0;
    uint64_t allSet = ~uint64_t(0);
    for (size_t index : order)
    {
        const uint64_t key = keys[index];
        items.push_back({key, index});
        anySet |= key;
        allSet &= key;
    }
    const uint64_t varying = anySet ^ allSet;
    std::vector<CKeyed> moved(items.size());
    for (int byte = 0; byte < 8; ++byte)
    {
        const int shift = 8 * byte;
        // A byte that every key shares leaves the order as it is.
        if ((varying >> shift & 0xff) == 0)
            continue;
        size_t starts[256] = {};
        for (const CKeyed& item : items)
            ++starts[item.key >> shift & 0xff];
        size_t total = 0;
        for (int digit = 0; digit < 256; ++digit)
        {
            const size_t here = starts[digit];
            starts[digit] = total;
            total += here;
        }
        for (const CKeyed& item : items)
            moved[starts[item.key >> shift & 0xff]++] = item;
        items.swap(moved);
    }
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].index;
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
