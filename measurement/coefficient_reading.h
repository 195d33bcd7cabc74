#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vantrel {

// What the periodicity coefficient P of a straightened chain says: how
// firmly its lengths fix it (a bootstrap interval), and where it stands
// against chains whose features lie at random along a line (a chance band
// and a one-sided p-value). Everything is computed from the rescaled
// lengths, and P is the coefficient box's own value.

constexpr int kBootstrapResamples = 2000;
constexpr int kChanceChains = 2000;
// Below this many segments the figures are too loose to judge by.
constexpr std::size_t kFewestSegmentsToJudge = 5;
// Each end of the interval leaves 2.5 % of the resampled coefficients
// beyond it, each end of the chance band 5 % of the random chains.
constexpr int kIntervalTailPerMille = 25;
constexpr int kBandTailPerMille = 50;

struct Range {
    double low = 0.0;
    double high = 0.0;
    friend bool operator==(const Range&, const Range&) = default;
};

enum class Verdict {
    none,             // no coefficient: no segments, or all of length zero
    too_few,          // fewer than kFewestSegmentsToJudge segments
    regular_strong,   // p < 0.01
    regular,          // p < 0.05, that is P above the chance band
    random_like,      // P inside the chance band
    clustered,        // P below the chance band: fewer than 5 % of random chains are as low
};

struct CoefficientFigures {
    std::size_t segments = 0;
    double coef = 0.0;                  // the chain's P; not-a-number when undefined
    std::optional<Range> interval;      // from kFewestSegmentsToJudge segments on
    std::optional<Range> chance_band;   // whenever P is defined
    std::optional<double> p_value;      // share of random chains with a P at least the chain's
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
    static constexpr std::size_t kKept = 16;
    std::map<std::size_t, std::vector<double>> by_segments_;
};

CoefficientFigures coefficient_figures(const std::vector<double>& rescaled_lengths,
                                       ChanceSimulations& chance);

// The pieces, each with its own tests.

// Seeds: one from the lengths themselves (the same chain always draws the
// same resamples), one from the number of segments only.
std::uint64_t lengths_seed(const std::vector<double>& lengths);
std::uint64_t chance_seed(std::size_t segments);

// P = 1 - variance / mean^2 from the count, sum and sum of squares, written
// as 2 - n * sum_of_squares / sum^2; not-a-number when the sum is 0. Exact
// for whole-number lengths up to rounding of the one division.
double coefficient_of_sums(double count, double sum, double sum_of_squares);

// The coefficients of `resamples` resamples of the lengths (drawn with
// replacement), sorted; resamples of nothing but zero lengths have no
// coefficient and are left out.
std::vector<double> bootstrap_coefficients(const std::vector<double>& lengths,
                                           std::uint64_t seed, int resamples);

// The coefficients of `chains` chains of `segments` independent exponential
// gaps (features placed at random along a line), sorted.
std::vector<double> random_chain_coefficients(std::size_t segments, std::uint64_t seed,
                                              int chains);

// The central range of sorted values that leaves tail_per_mille of them
// (rounded up, at least one) at or beyond each end: the k-th smallest and
// the k-th largest value. The values must not be empty.
Range central_range(const std::vector<double>& sorted, int tail_per_mille);

}  // namespace vantrel
