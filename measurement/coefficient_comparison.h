#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel {

// Which of two chains is the more regular: the difference of their
// coefficients, P(A) - P(B), and a permutation test of it.
//
// P does not change when a chain's lengths are all multiplied by one
// number, so two photographs taken at different scales compare as they are.
// The test asks whether the two chains' lengths, each divided by its own
// mean, could have come from one spread of gaps: the segments are pooled and
// dealt out again at random into chains of the two sizes, and a p-value is
// the share of deals at least as far from "no difference" as the chains
// themselves, (k + 1) / (m + 1), two-sided. Two statistics are dealt
// together: the difference in P, and the ratio of the spreads of the
// lengths' logarithms. Alone, the first finds too many differences between
// chains of skewed, lognormal gaps and the second between chains of
// exponential gaps (up to 8 % instead of 5 %); so a difference is found
// only when both find it, the same way round, and the p-value shown is the
// larger of the two. Checked by simulation (bench/comparison_bench.cpp).

// Below this many segments in either chain there is no test: the belt's
// interval starts there too.
constexpr std::size_t kFewestSegmentsToCompare = 5;
// Deals at most, and the work they may take: a long chain gets fewer deals,
// which keeps the test valid (only its p-value coarser) and quick.
constexpr int kMostComparisonDeals = 4000;
constexpr int kFewestComparisonDeals = 200;
constexpr double kComparisonWork = 2e7;  // lengths dealt, summed over all deals

enum class ComparisonVerdict {
    too_few,             // fewer than kFewestSegmentsToCompare segments in a chain
    a_more_regular,      // P(A) > P(B), p < 0.05
    b_more_regular,      // P(B) > P(A), p < 0.05
    no_clear_difference, // p >= 0.05
};

struct CoefficientComparison {
    double coef_a = 0.0;
    double coef_b = 0.0;
    double difference = 0.0;         // coef_a - coef_b
    std::optional<double> p_value;   // from kFewestSegmentsToCompare segments in each
    int deals = 0;
    ComparisonVerdict verdict = ComparisonVerdict::too_few;
};

// The number of deals for chains of these sizes.
int comparison_deals(std::size_t segments_a, std::size_t segments_b);

// Compares the lengths of chain A (in its photograph's pixels) with chain
// B's. The deals are seeded from the chains' sizes, so the same two chains
// always get the same p-value. Lengths must be positive somewhere in each.
CoefficientComparison compare_coefficients(const std::vector<double>& lengths_a,
                                           const std::vector<double>& lengths_b);
// The same with a seed of one's own (the simulations that check the test).
CoefficientComparison compare_coefficients(const std::vector<double>& lengths_a,
                                           const std::vector<double>& lengths_b,
                                           std::uint64_t seed, int deals);

}  // namespace vantrel
