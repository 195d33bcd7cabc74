#pragma once

// Timing shared by the benchmark programs.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace vantrel::bench {

// Median of `reps` timed runs after one untimed warm-up run, in milliseconds.
inline double median_ms(int reps, const std::function<void()>& run)
{
    run();
    std::vector<double> ms;
    for (int i = 0; i < reps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace vantrel::bench
