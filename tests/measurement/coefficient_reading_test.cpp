#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "measurement/coefficient_reading.h"
#include "measurement/gap_draws.h"
#include "measurement/reading_texts.h"
#include "measurement/seeded_random.h"
#include "measurement/statistics.h"

namespace vantrel {
namespace {

// Twenty gaps of features dropped at random along a line: exponential
// gaps from a fixed seed.
std::vector<double> exponential_gaps()
{
    SeededRandom random(1);
    std::vector<double> gaps;
    for (int i = 0; i < 20; ++i)
        gaps.push_back(random.exponential() * 60.0);
    return gaps;
}

std::vector<double> repeated(double length, int count)
{
    return std::vector<double>(static_cast<std::size_t>(count), length);
}

struct ChainCase {
    const char* name;
    std::vector<double> lengths;
    Verdict verdict;
};

class ReadingOfChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ReadingOfChains, GiveTheirReadingAndConsistentFigures)
{
    const ChainCase& c = GetParam();
    ChanceSimulations chance;
    const CoefficientFigures f = coefficient_figures(c.lengths, chance);
    EXPECT_EQ(f.verdict, c.verdict);
    EXPECT_EQ(f.segments, c.lengths.size());

    const double p = chain_statistics(c.lengths).coef;
    if (std::isnan(p)) {
        EXPECT_TRUE(std::isnan(f.coef));
        EXPECT_FALSE(f.interval || f.chance_band || f.p_value || f.random_median);
        return;
    }
    EXPECT_EQ(f.coef, p);

    // An interval from five segments on; a test, and so a verdict, from three.
    EXPECT_EQ(f.interval.has_value(), c.lengths.size() >= kFewestSegmentsForInterval);
    EXPECT_EQ(f.p_value.has_value(), c.lengths.size() >= kFewestSegmentsToTest);
    if (f.interval) {
        EXPECT_LE(f.interval->low, f.interval->high);
        EXPECT_LE(f.interval->high, 1.0);
        EXPECT_GE(f.interval->low, -8.0);
    }
    ASSERT_TRUE(f.chance_band && f.random_median);
    EXPECT_LE(f.chance_band->low, *f.random_median);
    EXPECT_LE(*f.random_median, f.chance_band->high);
    if (!f.p_value)
        return;
    EXPECT_GT(*f.p_value, 0.0);
    EXPECT_LE(*f.p_value, 1.0);

    // A verdict exactly when p < 0.05, on the side of the band the chain lies.
    const bool significant = *f.p_value < kTestLevel;
    EXPECT_EQ(f.verdict != Verdict::random_like, significant);
    switch (f.verdict) {
    case Verdict::regular_strong:
        EXPECT_LT(*f.p_value, 0.01);
        [[fallthrough]];
    case Verdict::regular:
        EXPECT_GT(f.coef, f.chance_band->high);
        break;
    case Verdict::clustered:
        EXPECT_LT(f.coef, f.chance_band->low);
        break;
    case Verdict::random_like:
        EXPECT_GE(f.coef, f.chance_band->low);
        EXPECT_LE(f.coef, f.chance_band->high);
        break;
    default:
        ADD_FAILURE() << "no verdict beside a p-value";
    }

    // The same chain gives the same figures, with or without kept random chains.
    ChanceSimulations fresh;
    for (ChanceSimulations* simulations : {&chance, &fresh}) {
        const CoefficientFigures again = coefficient_figures(c.lengths, *simulations);
        EXPECT_EQ(again.interval, f.interval);
        EXPECT_EQ(again.chance_band, f.chance_band);
        EXPECT_EQ(again.p_value, f.p_value);
        EXPECT_EQ(again.verdict, f.verdict);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingOfChains,
    ::testing::ValuesIn(std::vector<ChainCase>{
        {"evenly_spaced",
         {109.2, 110.4, 110.1, 109.3, 110, 110.2, 109.5, 110, 110.3, 109, 110, 110.1, 109.4, 110},
         Verdict::regular_strong},
        // One feature skipped: a double step among equal ones.
        {"periodic_with_one_outlier",
         {100, 100, 100, 100, 100, 100, 200, 100, 100, 100, 100, 100, 100, 100},
         Verdict::regular_strong},
        {"exponential_gaps", exponential_gaps(), Verdict::random_like},
        {"two_tight_clusters", {10, 10, 10, 10, 10, 400, 10, 10, 10, 10, 10}, Verdict::clustered},
        {"one_segment", {70}, Verdict::too_few},
        {"two_segments", {50, 70}, Verdict::too_few},
        // Below five segments there is no interval, but the test still sees.
        {"three_even_segments", {50, 51, 50.5}, Verdict::regular_strong},
        {"four_segments", {50, 70, 60, 55}, Verdict::regular_strong},
        {"four_segments_one_long", {5, 5, 5, 300}, Verdict::clustered},
        {"all_equal", repeated(64, 6), Verdict::regular_strong},
        {"all_zero", repeated(0, 6), Verdict::none},
        {"fewer_than_two_points", {}, Verdict::none},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct CoefficientCase {
    const char* name;
    std::vector<double> lengths;
    double coef;
};

class CoefficientOfLengths : public ::testing::TestWithParam<CoefficientCase> {};

// P is 1 - variance / mean^2 with the population variance; the most uneven
// chain of n segments, one of them and the rest of length zero, has 2 - n.
TEST_P(CoefficientOfLengths, IsOneMinusVarianceOverSquaredMean)
{
    ChanceSimulations chance;
    EXPECT_NEAR(coefficient_figures(GetParam().lengths, chance).coef, GetParam().coef, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoefficientOfLengths,
    ::testing::ValuesIn(std::vector<CoefficientCase>{
        {"one_two_three", {1, 2, 3}, 0.8333},
        {"all_equal", repeated(7.25, 9), 1.0},
        {"one_of_four_nonzero", {0, 0, 12, 0}, -2.0},
        {"one_of_ten_nonzero", {0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, -8.0},
        {"one_segment", {40}, 1.0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct TailCase {
    const char* name;
    double coef;
    double p_value;
    bool above;
};

class TwoSidedTestOf : public ::testing::TestWithParam<TailCase> {};

// Random coefficients 1, 2, 3, 4 (m = 4): twice (k + 1) / (m + 1) for the
// smaller tail, a tie counting as at least as far out; never 0.
TEST_P(TwoSidedTestOf, CountsTheSmallerTailWithTies)
{
    const std::vector<double> sorted{1, 2, 3, 4};
    const TwoSidedTest test = two_sided_test(sorted, GetParam().coef);
    EXPECT_DOUBLE_EQ(test.p_value, GetParam().p_value);
    EXPECT_EQ(test.above, GetParam().above);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoSidedTestOf,
                         ::testing::ValuesIn(std::vector<TailCase>{
                             {"beyond_the_top", 5, 0.4, true},
                             {"tied_with_the_top", 4, 0.8, true},
                             {"beyond_the_bottom", 0, 0.4, false},
                             {"tied_with_the_bottom", 1, 0.8, false},
                             {"in_the_middle", 2.5, 1.0, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoefficientReading, EvenTheMostRegularChainHasAPValueAboveZero)
{
    ChanceSimulations chance;
    const CoefficientFigures f = coefficient_figures(repeated(64, 6), chance);
    ASSERT_TRUE(f.p_value);
    EXPECT_DOUBLE_EQ(*f.p_value, 2.0 / (kChanceChains + 1.0));
    EXPECT_EQ(f.interval->high, 1.0);
}

// Chains of features placed at random: "more regular" or "more clustered"
// for 5 % of them, whatever their length. 4,000 chains per length: the
// share's standard error is 0.34 points.
TEST(CoefficientReading, FalseAlarmsUnderRandomPlacementAreFivePercent)
{
    ChanceSimulations chance;
    for (std::size_t n : {3u, 5u, 14u, 40u}) {
        SeededRandom random(mix64(0xfa15e ^ n));
        int alarms = 0;
        constexpr int kChains = 4000;
        for (int c = 0; c < kChains; ++c) {
            std::vector<double> gaps(n);
            for (double& gap : gaps)
                gap = random.exponential();
            alarms += coefficient_figures(gaps, chance).verdict != Verdict::random_like;
        }
        EXPECT_NEAR(alarms / static_cast<double>(kChains), 0.05, 4 * 0.0034) << n << " segments";
    }
}

// Gamma gaps of CV 0.3, true P = 0.91: the interval holds it for about 95 %
// of chains of 10 segments (a bootstrap of the chain's own lengths, which
// overstates regularity, held it for 73 %).
TEST(CoefficientReading, IntervalHoldsTheTrueCoefficient)
{
    ChanceSimulations chance;
    GapDraws draws(GapFamily::gamma, 0.3, 0xc0ffee);
    int held = 0;
    constexpr int kChains = 400;
    for (int c = 0; c < kChains; ++c) {
        std::vector<double> gaps(10);
        draws.fill(gaps.data(), gaps.size());
        const Range interval = *coefficient_figures(gaps, chance).interval;
        held += interval.low <= 0.91 && 0.91 <= interval.high;
    }
    EXPECT_GE(held, 0.9 * kChains);
}

// Features at random along a line: for n exponential gaps the expected P
// is exactly 2 / (n + 1) (the gaps over their sum are uniform spacings,
// whose squares sum to 2 / (n + 1) on average), and the median lies lower.
TEST(ChanceBand, MatchesTheExponentialReference)
{
    struct Reference {
        std::size_t segments;
        double median;
    };
    for (const Reference r : {Reference{5, 0.44}, Reference{10, 0.28}, Reference{14, 0.22}}) {
        ChanceSimulations chance;
        const std::vector<double>& p = chance.for_segments(r.segments);
        ASSERT_EQ(p.size(), static_cast<std::size_t>(kChanceChains));
        EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
        const double mean = std::accumulate(p.begin(), p.end(), 0.0) / p.size();
        double squares = 0.0;
        for (double value : p)
            squares += (value - mean) * (value - mean);
        const double standard_error = std::sqrt(squares / (p.size() - 1) / p.size());
        EXPECT_NEAR(mean, 2.0 / (r.segments + 1.0), 4.0 * standard_error) << r.segments;
        EXPECT_NEAR(sorted_median(p), r.median, 0.01) << r.segments;
        const CoefficientFigures f = coefficient_figures(repeated(1, static_cast<int>(r.segments)), chance);
        EXPECT_EQ(f.random_median, sorted_median(p));
        // The band leaves 2.5 % of the random chains at or beyond each end.
        const auto below = std::count_if(p.begin(), p.end(), [&](double v) { return v <= f.chance_band->low; });
        const auto above = std::count_if(p.begin(), p.end(), [&](double v) { return v >= f.chance_band->high; });
        EXPECT_EQ(below, kChanceChains / 40);
        EXPECT_EQ(above, kChanceChains / 40);
    }
}

TEST(ChanceBand, IsKeptPerNumberOfSegments)
{
    ChanceSimulations chance;
    const std::vector<double>& first = chance.for_segments(14);
    EXPECT_EQ(&chance.for_segments(14), &first);
    EXPECT_EQ(chance.cached(), 1u);
    for (std::size_t n = 1; n <= 40; ++n)
        chance.for_segments(n);
    EXPECT_LE(chance.cached(), 8u);  // bounded, whatever lengths come
    EXPECT_EQ(chance.for_segments(14), random_chain_coefficients(14, chance_seed(14), kChanceChains));
    EXPECT_NE(chance_seed(14), chance_seed(15));
}

TEST(CoefficientOfSums, IsOneMinusVarianceOverSquaredMean)
{
    EXPECT_NEAR(coefficient_of_sums(3, 6, 14), 1.0 - (2.0 / 3.0) / 4.0, 1e-15);  // 1, 2, 3
    EXPECT_EQ(coefficient_of_sums(6, 6 * 64, 6 * 64 * 64), 1.0);
    EXPECT_EQ(coefficient_of_sums(1, 7, 49), 1.0);
    EXPECT_TRUE(std::isnan(coefficient_of_sums(4, 0, 0)));
}

struct RangeCase {
    std::size_t count;
    int tail_per_mille;
    double low, high;
};

class CentralRange : public ::testing::TestWithParam<RangeCase> {};

// Values 1, 2, ..., count: the k-th smallest and the k-th largest.
TEST_P(CentralRange, LeavesTheTailAtOrBeyondEachEnd)
{
    const RangeCase c = GetParam();
    std::vector<double> values(c.count);
    std::iota(values.begin(), values.end(), 1.0);
    EXPECT_EQ(central_range(values, c.tail_per_mille), (Range{c.low, c.high}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CentralRange,
                         ::testing::Values(RangeCase{2000, 25, 50, 1951},
                                           RangeCase{2000, 50, 100, 1901},
                                           RangeCase{1999, 25, 50, 1950},
                                           RangeCase{10, 25, 1, 10}, RangeCase{1, 50, 1, 1}));

}  // namespace
}  // namespace vantrel
