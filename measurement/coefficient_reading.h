#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "measurement/value_range.h"

namespace vantrel {

// What the periodicity coefficient P of a chain says: how firmly its
// lengths fix it (a 95 % interval from the confidence belt, see
// coefficient_belt.h), and where it stands against chains whose features lie
// at random along a line (a chance band, and a two-sided test at 5 %).
// Everything is computed from the lengths between the points in the
// photograph's own pixels, so it is the same on every screen.

// Random chains simulated for each number of segments: enough that a
// p-value, (k + 1) / (m + 1) per tail, is never 0.
constexpr int kChanceChains = 100000;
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

// The sorted coefficients of kChanceChains random chains for each number of
// segments, simulated the first time that number is asked for. They depend
// on nothing else, so they are kept for the next chain of the same length.
class ChanceSimulations {
public:
    const std::vector<double>& for_segments(std::size_t segments);
    std::size_t cached() const { return by_segments_.size(); }

private:
    static constexpr std::size_t kKept = 8;
    std::map<std::size_t, std::vector<double>> by_segments_;
};

CoefficientFigures coefficient_figures(const std::vector<double>& lengths,
                                       ChanceSimulations& chance);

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

// The two-sided p-value of `coef` against sorted random coefficients: twice
// the smaller tail's (k + 1) / (m + 1), where k counts the random chains at
// least as far out as coef (ties included), at most 1; and which way the
// chain lies. Never 0.
struct TwoSidedTest {
    double p_value = 1.0;
    bool above = false;   // the upper tail (more regular) is the smaller one
};
TwoSidedTest two_sided_test(const std::vector<double>& sorted, double coef);

// The central range of sorted values that leaves tail_per_mille of them
// (rounded up, at least one) at or beyond each end: the k-th smallest and
// the k-th largest value. The values must not be empty.
Range central_range(const std::vector<double>& sorted, int tail_per_mille);

// The median of sorted values (not empty).
double sorted_median(const std::vector<double>& sorted);

}  // namespace vantrel
