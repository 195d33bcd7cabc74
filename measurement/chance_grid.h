#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace vantrel {

// Where random chains' coefficients have been simulated for the chance
// band, the random median and the test: numbers of segments, and the
// probabilities at which the table gives their quantiles. Every length
// from 2 to 40 has a row; between two rows the quantiles are interpolated
// in 1 / sqrt(n), and past the last towards the normal law that long
// chains approach, at 1 / sqrt(n) = 0 (the table's last row).
inline constexpr std::array<int, 64> kChanceSegments = {
    2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,   15,   16,   17,
    18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,   31,   32,   33,
    34,  35,  36,  37,  38,  39,  40,  44,  48,  52,  56,  60,  64,   72,   80,   96,
    112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640, 768, 1024, 1280, 1536, 2048};

// The lower tails at which quantiles are kept, from the smallest the
// p-value reads (a p-value is twice a tail, and the smallest shown with four
// decimals is 0.0001) to the median. The upper tails are the same: the
// table's row holds, in ascending order, the quantiles at these
// probabilities, then at 1 minus them from 0.45 back to 1 - 0.00001.
inline constexpr std::array<double, 43> kChanceTails = {
    0.00001, 0.00002, 0.00005, 0.0001, 0.0002, 0.0003, 0.0005, 0.0007, 0.001, 0.0015, 0.002,
    0.003,   0.004,   0.005,   0.006,  0.0075, 0.01,   0.0125, 0.015,  0.0175, 0.02,  0.0225,
    0.025,   0.03,    0.035,   0.04,   0.045,  0.05,   0.06,   0.07,   0.08,  0.09,   0.1,
    0.125,   0.15,    0.175,   0.2,    0.25,   0.3,    0.35,   0.4,    0.45,  0.5};
inline constexpr std::size_t kChanceQuantiles = 2 * kChanceTails.size() - 1;
inline constexpr std::size_t kChanceMedianIndex = kChanceTails.size() - 1;

// The tail beyond quantile `index` of a row, on its own side of the median.
constexpr double chance_tail(std::size_t index)
{
    return index <= kChanceMedianIndex ? kChanceTails[index]
                                       : kChanceTails[kChanceQuantiles - 1 - index];
}
// The probability of a coefficient at most quantile `index`.
constexpr double chance_probability(std::size_t index)
{
    return index <= kChanceMedianIndex ? kChanceTails[index] : 1.0 - chance_tail(index);
}

// Random chains simulated per row: short chains, cheap to simulate, get
// the most.
constexpr int chance_chains(int segments) { return segments <= 64 ? 10000000 : 2000000; }

// The mean and the standard deviation of P for n exponential gaps, exactly.
// The gaps over their sum are uniform spacings D, and P = 2 - n sum D^2
// with E[sum D^2] = 2 / (n + 1) and
// E[(sum D^2)^2] = 4 (n + 5) / ((n + 1) (n + 2) (n + 3)).
// The table holds quantiles as (P - mean) / sd, which change little with n.
inline double chance_mean(double n) { return 2.0 / (n + 1.0); }
inline double chance_sd(double n)
{
    return 2.0 * n * std::sqrt((n - 1.0) / ((n + 2.0) * (n + 3.0))) / (n + 1.0);
}

}  // namespace vantrel
