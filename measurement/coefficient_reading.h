#pragma once

#include <cstddef>
#include <cstdint>
#include <array>
#include <optional>
#include <vector>

#include "measurement/chance_grid.h"
#include "measurement/value_range.h"

namespace vantrel {

// What the periodicity coefficient P of a chain says: how firmly its
// lengths fix it (a 95 % interval from the confidence belt, see
// coefficient_belt.h), and where it stands against chains whose features lie
// at random along a line (a chance band, and a two-sided test at 5 %).
// Everything is computed from the lengths between the points in the
// photograph's own pixels, so it is the same on every screen. Random chains
// are not simulated here: their quantiles for each length were simulated
// once, by tools/make_chance_table, into a table compiled into the program.

// Below this many segments there is no interval (the belt starts there).
constexpr std::size_t kFewestSegmentsForInterval = 5;
// Below this many segments there is no test: one segment always has P = 1,
// and two hardly say anything about spacing.
constexpr std::size_t kFewestSegmentsToTest = 3;
// The test's level, split evenly between its two directions; the chance
// band leaves the same share of random chains beyond each end.
constexpr double kTestLevel = 0.05;
constexpr int kBandTailPerMille = 25;

enum class Verdict {
    none,             // no coefficient: no segments, or all of length zero
    too_few,          // fewer than kFewestSegmentsToTest segments
    regular_strong,   // more regular than random placement, p < 0.01
    regular,          // more regular than random placement, p < 0.05
    random_like,      // p >= 0.05: P inside the chance band
    clustered,        // more clustered than random placement, p < 0.05
};

struct CoefficientFigures {
    std::size_t segments = 0;
    double coef = 0.0;                  // the chain's P; not-a-number when undefined
    std::optional<Range> interval;      // from kFewestSegmentsForInterval segments on
    std::optional<Range> chance_band;   // the central 95 % of random chains, whenever P is defined
    std::optional<double> random_median;  // the median P of random chains, whenever P is defined
    std::optional<double> p_value;      // two-sided, from kFewestSegmentsToTest segments on
    Verdict verdict = Verdict::none;
};

// The smallest p-value the test gives: twice the smallest tail of the
// chance table. A chain further out than the table reaches gets this, never 0.
constexpr double kSmallestPValue = 2.0 * kChanceTails.front();

CoefficientFigures coefficient_figures(const std::vector<double>& lengths);

// The pieces, each with its own tests.

// The seed of the random chains of a number of segments.
std::uint64_t chance_seed(std::size_t segments);

// P = 1 - variance / mean^2 from the count, sum and sum of squares, written
// as 2 - n * sum_of_squares / sum^2; not-a-number when the sum is 0. Exact
// for whole-number lengths up to rounding of the one division.
double coefficient_of_sums(double count, double sum, double sum_of_squares);
// P of the lengths themselves (any unit: P does not depend on it).
double coefficient_of_lengths(const std::vector<double>& lengths);

// The coefficients of `chains` chains of `segments` independent exponential
// gaps (features placed at random along a line), sorted.
std::vector<double> random_chain_coefficients(std::size_t segments, std::uint64_t seed,
                                              int chains);

// Which way a chain lies against random chains, and how far out: twice
// the smaller tail, at most 1.
struct TwoSidedTest {
    double p_value = 1.0;
    bool above = false;   // the upper tail (more regular) is the smaller one
};

// Where the coefficients of random chains of `segments` segments fall
// (segments >= 1), read from the chance table (chance_grid.h). A length
// between two rows of the table is interpolated in 1 / sqrt(n) between
// them; past the last, towards the normal law of long chains.
class ChanceDistribution {
public:
    explicit ChanceDistribution(std::size_t segments);

    // The central 95 %: kBandTailPerMille of random chains below and above.
    Range band() const;
    double median() const;
    // The two-sided test of `coef`: each tail is interpolated between the
    // table's quantiles, its logarithm linearly; beyond the outermost
    // quantile the tail is the table's smallest, so the p-value is at least
    // kSmallestPValue.
    TwoSidedTest test(double coef) const;
    // P at the probability chance_probability(index), ascending with index.
    double quantile(std::size_t index) const { return quantiles_[index]; }

private:
    std::array<double, kChanceQuantiles> quantiles_{};
};

// The same test against sorted simulated coefficients: twice the smaller
// tail's (k + 1) / (m + 1), where k counts the random chains at least as far
// out as coef (ties included), at most 1. Never 0.
TwoSidedTest two_sided_test(const std::vector<double>& sorted, double coef);

// The central range of sorted values that leaves tail_per_mille of them
// (rounded up, at least one) at or beyond each end: the k-th smallest and
// the k-th largest value. The values must not be empty.
Range central_range(const std::vector<double>& sorted, int tail_per_mille);

// The median of sorted values (not empty).
double sorted_median(const std::vector<double>& sorted);

}  // namespace vantrel
