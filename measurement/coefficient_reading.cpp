#include "measurement/coefficient_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "measurement/coefficient_belt.h"
#include "measurement/seeded_random.h"
#include "measurement/statistics.h"

namespace vantrel {

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The coefficient of n values value(0) ... value(n - 1). Sums of even and
// odd terms are kept apart, so that neighbouring additions do not wait for
// each other; for whole numbers every sum is exact all the same.
template <typename Value>
double coefficient_of(std::size_t n, Value&& value)
{
    double sum_even = 0.0, sum_odd = 0.0, squares_even = 0.0, squares_odd = 0.0;
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const double even = value(i);
        const double odd = value(i + 1);
        sum_even += even;
        squares_even += even * even;
        sum_odd += odd;
        squares_odd += odd * odd;
    }
    if (i < n) {
        const double last = value(i);
        sum_even += last;
        squares_even += last * last;
    }
    return coefficient_of_sums(static_cast<double>(n), sum_even + sum_odd,
                               squares_even + squares_odd);
}

}  // namespace

std::uint64_t chance_seed(std::size_t segments)
{
    return mix64(0x4368616e63652121ULL ^ static_cast<std::uint64_t>(segments));
}

double coefficient_of_sums(double count, double sum, double sum_of_squares)
{
    if (sum == 0.0)
        return kNan;
    return 2.0 - count * sum_of_squares / (sum * sum);
}

double coefficient_of_lengths(const std::vector<double>& lengths)
{
    return coefficient_of(lengths.size(), [&lengths](std::size_t i) { return lengths[i]; });
}

std::vector<double> random_chain_coefficients(std::size_t segments, std::uint64_t seed,
                                              int chains)
{
    std::vector<double> coefficients;
    if (segments == 0 || chains <= 0)
        return coefficients;
    coefficients.reserve(static_cast<std::size_t>(chains));
    SeededRandom random(seed);
    for (int c = 0; c < chains; ++c)
        coefficients.push_back(coefficient_of(segments, [&](std::size_t) { return random.exponential(); }));
    std::sort(coefficients.begin(), coefficients.end());
    return coefficients;
}

Range central_range(const std::vector<double>& sorted, int tail_per_mille)
{
    const std::size_t m = sorted.size();
    std::size_t k = (m * static_cast<std::size_t>(tail_per_mille) + 999) / 1000;
    k = std::clamp<std::size_t>(k, 1, m);
    return {sorted[k - 1], sorted[m - k]};
}

const std::vector<double>& ChanceSimulations::for_segments(std::size_t segments)
{
    auto found = by_segments_.find(segments);
    if (found != by_segments_.end())
        return found->second;
    if (by_segments_.size() >= kKept)
        by_segments_.clear();
    return by_segments_
        .emplace(segments,
                 random_chain_coefficients(segments, chance_seed(segments), kChanceChains))
        .first->second;
}

TwoSidedTest two_sided_test(const std::vector<double>& sorted, double coef)
{
    const auto m = static_cast<double>(sorted.size());
    const auto at_least =
        static_cast<double>(sorted.end() - std::lower_bound(sorted.begin(), sorted.end(), coef));
    const auto at_most =
        static_cast<double>(std::upper_bound(sorted.begin(), sorted.end(), coef) - sorted.begin());
    TwoSidedTest test;
    test.above = at_least < at_most;
    const double tail = (std::min(at_least, at_most) + 1.0) / (m + 1.0);
    test.p_value = std::min(1.0, 2.0 * tail);
    return test;
}

double sorted_median(const std::vector<double>& sorted)
{
    const std::size_t m = sorted.size();
    return m % 2 == 1 ? sorted[m / 2] : 0.5 * (sorted[m / 2 - 1] + sorted[m / 2]);
}

CoefficientFigures coefficient_figures(const std::vector<double>& lengths,
                                       ChanceSimulations& chance)
{
    CoefficientFigures figures;
    figures.segments = lengths.size();
    figures.coef = chain_statistics(lengths).coef;
    if (std::isnan(figures.coef))
        return figures;

    if (figures.segments >= kFewestSegmentsForInterval)
        figures.interval = belt_interval(figures.coef, figures.segments);

    const std::vector<double>& random_chains = chance.for_segments(figures.segments);
    figures.chance_band = central_range(random_chains, kBandTailPerMille);
    figures.random_median = sorted_median(random_chains);
    if (figures.segments < kFewestSegmentsToTest) {
        figures.verdict = Verdict::too_few;
        return figures;
    }
    const TwoSidedTest test = two_sided_test(random_chains, figures.coef);
    figures.p_value = test.p_value;
    if (test.p_value >= kTestLevel)
        figures.verdict = Verdict::random_like;
    else if (!test.above)
        figures.verdict = Verdict::clustered;
    else
        figures.verdict = test.p_value < 0.01 ? Verdict::regular_strong : Verdict::regular;
    return figures;
}

}  // namespace vantrel
