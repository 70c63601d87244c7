// Taking records out of one of the document's arrays.
#pragma once

#include <unordered_set>
#include <vector>

// Takes out of the array the given records that it holds (by identity) and returns them, in array
// order, for the caller to delete; records it does not hold are left alone. Linear in the array.
template <class Array, class Record>
std::vector<Record*> TakeRecords(Array& records, const std::vector<Record*>& which)
{
    const std::unordered_set<Record*> wanted(which.begin(), which.end());
    std::vector<Record*> taken;
    Array kept;
    kept.reserve(records.size());
    for (Record* record : records)
    {
        if (record && wanted.count(record))
            taken.push_back(record);
        else
            kept.Add(record);
    }
    if (!taken.empty())
        records = kept;
    return taken;
}
