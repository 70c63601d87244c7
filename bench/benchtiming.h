// Timing for the benchmarks: the times of several runs in milliseconds, sorted, and their median.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

inline std::vector<double> SortedTimesMs(int runs, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times;
}

inline double MedianMs(int runs, const std::function<void()>& run)
{
    const std::vector<double> times = SortedTimesMs(runs, run);
    return times[times.size() / 2];
}
