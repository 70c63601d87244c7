// Orders by integer keys in a time linear in the rows, for the sorts that run on every header click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Reorders `order` (indices into `keys`) by ascending keys, equal keys keeping their order: a radix
// sort over the bytes in which the keys differ.
void StableOrderByKeys(std::vector<size_t>& order, const std::vector<uint64_t>& keys);

// A number as a key whose unsigned order is the numbers' order; -0 is 0 and a value that is not a
// number goes before every other.
uint64_t NumberKey(double value);
