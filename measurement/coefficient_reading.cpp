/*
 * Turns a chain's lengths into P, its interval, a chance band and a verdict, and also holds the
 * simulation of random chains. coefficient_figures leads the reading: it takes P from
 * chain_statistics, the interval from the belt, and the band, median and p-value from one
 * ChanceDistribution, whose constructor fills the quantiles that its other methods read. The
 * simulated route starts with random_chain_coefficients, whose sorted output two_sided_test,
 * central_range and sorted_median rely on. Measured lengths and simulated gaps both end in
 * coefficient_of_sums.
 */
#include "measurement/coefficient_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "measurement/coefficient_belt.h"
#include "measurement/seeded_random.h"
#include "measurement/statistics.h"

namespace vantrel {

namespace {

// Simulated by tools/make_chance_table (chance_simulation.cpp): one row of
// quantiles, as (P - mean) / sd, per number of segments of the grid, and
// the normal law's last.
constexpr double kChanceTable[kChanceSegments.size() + 1][kChanceQuantiles] = {
#include "measurement/chance_table.inc"
};

// The quantile of the band's low end: the band's tail is one of the table's.
constexpr std::size_t band_index()
{
    // Comparing doubles with == works here: 25 / 1000.0 is correctly rounded, so it equals the
    // literal 0.025 bit for bit.
    for (std::size_t j = 0; j < kChanceTails.size(); ++j)
        if (kChanceTails[j] == kBandTailPerMille / 1000.0)
            return j;
    // No match gives an index past the last column, which the assertion below turns into a failed
    // build.
    return kChanceTails.size();
}
// Lying below the median also guarantees that band() mirrors this column to one above the median.
static_assert(band_index() < kChanceMedianIndex, "the band's tail is a column of the chance table");

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The coefficient of n values value(0) ... value(n - 1). Sums of even and
// odd terms are kept apart, so that neighbouring additions do not wait for
// each other; for whole numbers every sum is exact all the same.
template <typename Value>
double coefficient_of(std::size_t n, Value&& value)
{
    double sum_even = 0.0, sum_odd = 0.0, squares_even = 0.0, squares_odd = 0.0;
    std::size_t i = 0;
    // Written as i + 1 < n because n - 1 would wrap for n = 0.
    for (; i + 1 < n; i += 2) {
        // Two separate statements fix the order of the calls: a value that draws random numbers is
        // asked once per index, in ascending order.
        const double even = value(i);
        const double odd = value(i + 1);
        sum_even += even;
        squares_even += even * even;
        sum_odd += odd;
        squares_odd += odd * odd;
    }
    // An odd n leaves one value over. With n = 0 all sums stay 0 and the result is not-a-number.
    if (i < n) {
        const double last = value(i);
        sum_even += last;
        squares_even += last * last;
    }
    return coefficient_of_sums(static_cast<double>(n), sum_even + sum_odd,
                               squares_even + squares_odd);
}

}  // namespace

// The number of segments alone decides the seed, so simulating the same length again draws the
// same chains.
std::uint64_t chance_seed(std::size_t segments)
{
    return mix64(0x4368616e63652121ULL ^ static_cast<std::uint64_t>(segments));
}

double coefficient_of_sums(double count, double sum, double sum_of_squares)
{
    if (sum == 0.0)
        return kNan;
    // Lengths 1 and 3 give 2 - 2 * 10 / 16 = 0.75, the same as 1 - 1 / 2^2 from variance 1 and
    // mean 2.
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
    // Returns an empty vector, which central_range and sorted_median do not accept. A negative
    // count must stop here, before the cast below makes it huge.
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
    // Whole-number division rounded up: 100 values at 25 per mille give k = 3, hence sorted[2] and
    // sorted[97].
    std::size_t k = (m * static_cast<std::size_t>(tail_per_mille) + 999) / 1000;
    // k = 0, from a tail of 0, would make k - 1 wrap.
    k = std::clamp<std::size_t>(k, 1, m);
    return {sorted[k - 1], sorted[m - k]};
}

TwoSidedTest two_sided_test(const std::vector<double>& sorted, double coef)
{
    const auto m = static_cast<double>(sorted.size());
    // Ties count on both sides: for 1, 2, 2, 3 and coef 2, at_least and at_most are both 3, the
    // tail is 4 / 5 and the doubled value is capped at 1.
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

ChanceDistribution::ChanceDistribution(std::size_t segments)
{
    if (segments <= 1) {
        // One segment: P = 1 for every chain.
        quantiles_.fill(1.0);
        return;
    }
    const double n = static_cast<double>(segments);
    const double x = 1.0 / std::sqrt(n);
    // Finds the first grid number above segments, so a length on the grid becomes the lower row.
    // The cap keeps the cast to int in range; the grid must start no higher than segments, or
    // upper - 1 would wrap.
    const auto after = std::upper_bound(kChanceSegments.begin(), kChanceSegments.end(),
                                        static_cast<int>(std::min<std::size_t>(segments, 1 << 30)));
    const auto upper = static_cast<std::size_t>(after - kChanceSegments.begin());
    const std::size_t lower = upper - 1;
    const double x_lower = 1.0 / std::sqrt(static_cast<double>(kChanceSegments[lower]));
    // Past the grid the upper row is the normal law's, at 1 / sqrt(n) = 0.
    const double x_upper =
        upper < kChanceSegments.size() ? 1.0 / std::sqrt(static_cast<double>(kChanceSegments[upper]))
                                       : 0.0;
    // Were the neighbouring rows 100 and 400, n = 225 would give (0.1 - 0.0667) / (0.1 - 0.05) =
    // 0.67, where interpolating in n itself would give 0.42.
    const double share = kChanceSegments[lower] == static_cast<int>(segments)
                             ? 0.0
                             : (x_lower - x) / (x_lower - x_upper);
    // The rows are standardised, so only the shape is interpolated; mean and sd are taken for this
    // exact n and undo the scaling.
    const double mean = chance_mean(n);
    const double sd = chance_sd(n);
    const double* a = kChanceTable[lower];
    const double* b = kChanceTable[upper];
    for (std::size_t j = 0; j < kChanceQuantiles; ++j) {
        const double standard = share == 0.0 ? a[j] : a[j] + (b[j] - a[j]) * share;
        quantiles_[j] = mean + sd * standard;
    }
}

Range ChanceDistribution::band() const
{
    return {quantiles_[band_index()], quantiles_[kChanceQuantiles - 1 - band_index()]};
}

double ChanceDistribution::median() const { return quantiles_[kChanceMedianIndex]; }

TwoSidedTest ChanceDistribution::test(double coef) const
{
    TwoSidedTest test;
    // The negated comparison also catches not-a-number, which must not reach the search below;
    // coefficient_figures returns before that case.
    if (!(coef >= quantiles_.front()) || coef > quantiles_.back()) {
        test.above = coef > quantiles_.back();
        test.p_value = kSmallestPValue;
        return test;
    }
    // quantiles_[k] <= coef < quantiles_[k + 1], or coef at the last quantile.
    const std::size_t k = std::min<std::size_t>(
        static_cast<std::size_t>(std::upper_bound(quantiles_.begin(), quantiles_.end(), coef) -
                                 quantiles_.begin()) - 1,
        kChanceQuantiles - 2);
    // Neighbouring quantiles can be equal, as they all are for one segment, and the division then
    // has to be skipped.
    const double width = quantiles_[k + 1] - quantiles_[k];
    const double share = width > 0.0 ? std::min(1.0, (coef - quantiles_[k]) / width) : 0.0;
    // Both quantiles lie on one side of the median; the tail is the one on
    // that side. At a quantile itself the tail is the table's exactly.
    const double from = chance_tail(k), to = chance_tail(k + 1);
    // Halfway between tails 0.1 and 0.025 this gives 0.1 * 0.25^0.5 = 0.05, where a straight line
    // would give 0.0625.
    const double tail = share == 0.0 ? from : share == 1.0 ? to : from * std::pow(to / from, share);
    // A coef exactly at the median has the tail 0.5 and counts as neither side's excess, so above
    // stays false.
    test.above = k >= kChanceMedianIndex && tail < 0.5;
    test.p_value = std::min(1.0, 2.0 * tail);
    return test;
}

CoefficientFigures coefficient_figures(const std::vector<double>& lengths)
{
    CoefficientFigures figures;
    figures.segments = lengths.size();
    figures.coef = chain_statistics(lengths).coef;
    // Leaves the verdict at none and every optional empty.
    if (std::isnan(figures.coef))
        return figures;

    if (figures.segments >= kFewestSegmentsForInterval)
        figures.interval = belt_interval(figures.coef, figures.segments);

    // Done before the check for too few segments, so that chains of one or two still get a band
    // and a median.
    const ChanceDistribution random_chains(figures.segments);
    figures.chance_band = random_chains.band();
    figures.random_median = random_chains.median();
    if (figures.segments < kFewestSegmentsToTest) {
        figures.verdict = Verdict::too_few;
        return figures;
    }
    const TwoSidedTest test = random_chains.test(figures.coef);
    figures.p_value = test.p_value;
    // The level is checked before the direction: p = 0.03 above is regular and p = 0.004 above
    // regular_strong, while p = 0.004 below is clustered, which has no stronger grade.
    if (test.p_value >= kTestLevel)
        figures.verdict = Verdict::random_like;
    else if (!test.above)
        figures.verdict = Verdict::clustered;
    else
        figures.verdict = test.p_value < 0.01 ? Verdict::regular_strong : Verdict::regular;
    return figures;
}

}  // namespace vantrel
