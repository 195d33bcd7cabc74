#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrel {

// Where the coefficient's confidence belt has been simulated: numbers of
// segments, and spreads of the gaps as coefficients of variation (CV), for
// which a long chain's coefficient is 1 - CV^2. Between two numbers of
// segments the belt is interpolated in 1 / sqrt(n), in which a chain's
// scatter shrinks; past the last, towards the truth itself at 1 / sqrt(n) = 0.
inline constexpr std::array<int, 31> kBeltSegments = {
    5,  6,  7,  8,  9,  10, 11, 12, 13,  14,  15,  16,  17,  18,  19, 20,
    24, 28, 32, 40, 50, 64, 80, 100, 128, 160, 200, 256, 320, 400, 500};

// CV 0 to 1 in steps of 0.02, then to 3 in steps of 0.05: coefficients
// from 1 down to -8.
inline constexpr std::size_t kBeltSpreads = 51 + 40;
constexpr double belt_cv(std::size_t index)
{
    return index <= 50 ? 0.02 * static_cast<double>(index)
                       : 1.0 + 0.05 * static_cast<double>(index - 50);
}

// Each end of a cell leaves 2.5 % of the simulated chains beyond it.
inline constexpr int kBeltTailPerMille = 25;

// Simulated chains per cell: short chains scatter most and get the most.
constexpr int belt_chains(int segments) { return segments <= 50 ? 10000 : 4000; }

std::uint64_t belt_seed(int segments, std::size_t spread_index);

}  // namespace vantrel
