#pragma once

// Timing shared by the benchmark programs.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace vantrel::bench {

// How long one run takes, in milliseconds.
inline double time_ms(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Median of `reps` timed runs after one warm-up run, in milliseconds; the
// warm-up run's own time goes to `warm_up_ms` when that is given.
inline double median_ms(int reps, const std::function<void()>& run, double* warm_up_ms = nullptr)
{
    const double warm_up = time_ms(run);
    if (warm_up_ms)
        *warm_up_ms = warm_up;
    std::vector<double> ms;
    for (int i = 0; i < reps; ++i)
        ms.push_back(time_ms(run));
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace vantrel::bench
