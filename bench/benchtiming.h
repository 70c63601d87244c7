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

// Our work and its reference measured in turn, round after round, so that the machine's load falls on both
// alike; the ratio of each round is what the goals speak of.
struct CRatioFigure
{
    CFigure ours, reference, ratio;
};

inline double TimeMs(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Per-round times of ours and of the reference, as `round` measures both in one round.
inline CRatioFigure RatioFigure(int rounds, const std::function<void(double& ours, double& reference)>& round)
{
    std::vector<double> ourTimes, referenceTimes, ratios;
    for (int i = 0; i < rounds; ++i)
    {
        double ours = 0, reference = 0;
        round(ours, reference);
        ourTimes.push_back(ours);
        referenceTimes.push_back(reference);
        ratios.push_back(reference > 0 ? ours / reference : 0);
    }
    return {DecileFigure(ourTimes), DecileFigure(referenceTimes), DecileFigure(ratios)};
}

inline CRatioFigure MeasureRatio(int rounds, const std::function<void()>& ours, const std::function<void()>& reference)
{
    return RatioFigure(rounds, [&](double& oursMs, double& referenceMs) {
        referenceMs = TimeMs(reference);
        oursMs = TimeMs(ours);
    });
}
