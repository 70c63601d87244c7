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

// A figure of several runs: the median, with the first and last decile as its spread.
struct CFigure
{
    double median, low, high;
};

inline CFigure DecileFigure(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() / 10], times[times.size() - 1 - times.size() / 10]};
}

inline CFigure MeasureFigure(int runs, const std::function<void()>& run)
{
    return DecileFigure(SortedTimesMs(runs, run));
}

inline double MedianMs(int runs, const std::function<void()>& run)
{
    const std::vector<double> times = SortedTimesMs(runs, run);
    return times[times.size() / 2];
}
