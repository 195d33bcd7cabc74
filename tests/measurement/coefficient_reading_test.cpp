#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "measurement/coefficient_reading.h"
#include "measurement/reading_texts.h"
#include "measurement/seeded_random.h"
#include "measurement/statistics.h"

namespace vantrel {
namespace {

// Twenty gaps of features dropped at random along a line: exponential
// gaps from a fixed seed, in whole pixels as the straightened chain's are.
std::vector<double> exponential_gaps()
{
    SeededRandom random(1);
    std::vector<double> gaps;
    for (int i = 0; i < 20; ++i)
        gaps.push_back(std::nearbyint(random.exponential() * 60.0));
    return gaps;
}

std::vector<double> repeated(double length, int count)
{
    return std::vector<double>(static_cast<std::size_t>(count), length);
}

// Two resamples of one chain can hold the same lengths in another order,
// whose sums round differently in the last place from the coefficient box's
// own arithmetic; an end of the interval may be P itself.
constexpr double kSameValue = 1e-12;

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

    // The coefficient is the one the coefficient box shows.
    const double shown = chain_statistics(c.lengths).coef;
    if (std::isnan(shown)) {
        EXPECT_TRUE(std::isnan(f.coef));
        EXPECT_FALSE(f.interval);
        EXPECT_FALSE(f.chance_band);
        EXPECT_FALSE(f.p_value);
        return;
    }
    EXPECT_EQ(f.coef, shown);

    // An interval from five segments on, containing P.
    ASSERT_EQ(f.interval.has_value(), c.lengths.size() >= kFewestSegmentsToJudge);
    if (f.interval) {
        EXPECT_LE(f.interval->low, f.interval->high);
        EXPECT_LE(f.interval->low, f.coef + kSameValue);
        EXPECT_GE(f.interval->high, f.coef - kSameValue);
        EXPECT_LE(f.interval->high, 1.0);
    }
    ASSERT_TRUE(f.chance_band && f.p_value);
    EXPECT_LE(f.chance_band->low, f.chance_band->high);
    EXPECT_GE(*f.p_value, 0.0);
    EXPECT_LE(*f.p_value, 1.0);

    // The reading agrees with where P stands against the band.
    switch (f.verdict) {
    case Verdict::regular_strong:
        EXPECT_LT(*f.p_value, 0.01);
        [[fallthrough]];
    case Verdict::regular:
        EXPECT_LT(*f.p_value, 0.05);
        EXPECT_GT(f.coef, f.chance_band->high);
        break;
    case Verdict::clustered:
        EXPECT_LT(f.coef, f.chance_band->low);
        EXPECT_GT(*f.p_value, 0.95);
        break;
    case Verdict::random_like:
        EXPECT_GE(f.coef, f.chance_band->low);
        EXPECT_LE(f.coef, f.chance_band->high);
        break;
    default:
        break;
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
        // Straightening rounds even steps to neighbouring whole numbers.
        {"evenly_spaced", {109, 110, 110, 109, 110, 110, 109, 110, 110, 109, 110, 110, 109, 110},
         Verdict::regular_strong},
        // One feature skipped: a double step among equal ones.
        {"periodic_with_one_outlier",
         {100, 100, 100, 100, 100, 100, 200, 100, 100, 100, 100, 100, 100, 100},
         Verdict::regular_strong},
        {"exponential_gaps", exponential_gaps(), Verdict::random_like},
        {"two_tight_clusters", {10, 10, 10, 10, 10, 400, 10, 10, 10, 10, 10}, Verdict::clustered},
        {"two_segments", {50, 70}, Verdict::too_few},
        {"four_segments", {50, 70, 60, 55}, Verdict::too_few},
        {"all_equal", repeated(64, 6), Verdict::regular_strong},
        {"all_zero", repeated(0, 6), Verdict::none},
        {"fewer_than_two_points", {}, Verdict::none},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoefficientReading, AllEqualLengthsGiveTheIntervalOneToOneAndPValueZero)
{
    ChanceSimulations chance;
    const CoefficientFigures f = coefficient_figures(repeated(64, 6), chance);
    EXPECT_EQ(f.interval, (Range{1.0, 1.0}));
    EXPECT_EQ(f.p_value, 0.0);
}

TEST(CoefficientReading, PValueIsTheShareOfRandomChainsAtLeastAsRegular)
{
    const std::vector<double> lengths{59, 76, 44, 59, 90, 88, 54, 85, 53, 117, 62, 24, 92, 121};
    for (const std::vector<double>& chain : {lengths, exponential_gaps()}) {
        ChanceSimulations chance;
        const CoefficientFigures f = coefficient_figures(chain, chance);
        const std::vector<double> random_chains =
            random_chain_coefficients(chain.size(), chance_seed(chain.size()), kChanceChains);
        const auto at_least = std::count_if(random_chains.begin(), random_chains.end(),
                                            [&](double p) { return p >= f.coef; });
        EXPECT_EQ(*f.p_value, static_cast<double>(at_least) / kChanceChains);
        // The band leaves 100 of the 2,000 random chains at or beyond each end.
        const auto below = std::count_if(random_chains.begin(), random_chains.end(),
                                         [&](double p) { return p <= f.chance_band->low; });
        const auto above = std::count_if(random_chains.begin(), random_chains.end(),
                                         [&](double p) { return p >= f.chance_band->high; });
        EXPECT_EQ(below, 100);
        EXPECT_EQ(above, 100);
    }
}

TEST(CoefficientReading, PartlyZeroLengthsLeaveOutResamplesWithoutACoefficient)
{
    // Most resamples of {0, 0, 0, 0, 30} hold a 30; a third hold only zeros.
    const std::vector<double> lengths{0, 0, 0, 0, 30};
    const std::vector<double> resampled =
        bootstrap_coefficients(lengths, lengths_seed(lengths), kBootstrapResamples);
    EXPECT_GT(resampled.size(), 1000u);
    EXPECT_LT(resampled.size(), 1600u);
    for (double p : resampled)
        EXPECT_FALSE(std::isnan(p));
    ChanceSimulations chance;
    const CoefficientFigures f = coefficient_figures(lengths, chance);
    ASSERT_TRUE(f.interval);
    EXPECT_EQ(f.verdict, Verdict::clustered);
}

// Features at random along a line give P near 0: for n exponential gaps
// the expected P is exactly 2 / (n + 1) (the gaps over their sum are
// uniform spacings, whose squares sum to 2 / (n + 1) on average), and for
// a long chain the band's middle sits at 0.
TEST(ChanceBand, MatchesTheExponentialReference)
{
    for (std::size_t n : {5u, 14u, 50u, 1000u}) {
        const std::vector<double> p = random_chain_coefficients(n, chance_seed(n), kChanceChains);
        ASSERT_EQ(p.size(), static_cast<std::size_t>(kChanceChains));
        EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
        const double mean = std::accumulate(p.begin(), p.end(), 0.0) / p.size();
        double squares = 0.0;
        for (double value : p)
            squares += (value - mean) * (value - mean);
        const double standard_error = std::sqrt(squares / (p.size() - 1) / p.size());
        EXPECT_NEAR(mean, 2.0 / (n + 1.0), 4.0 * standard_error) << n << " segments";
    }
    const std::vector<double> long_chains = random_chain_coefficients(1000, chance_seed(1000), kChanceChains);
    const double median = (long_chains[999] + long_chains[1000]) / 2.0;
    EXPECT_NEAR(median, 0.0, 0.05);
}

TEST(ChanceBand, IsKeptPerNumberOfSegments)
{
    ChanceSimulations chance;
    const std::vector<double>& first = chance.for_segments(14);
    EXPECT_EQ(&chance.for_segments(14), &first);
    EXPECT_EQ(chance.cached(), 1u);
    for (std::size_t n = 1; n <= 40; ++n)
        chance.for_segments(n);
    EXPECT_LE(chance.cached(), 16u);  // bounded, whatever lengths come
    EXPECT_EQ(chance.for_segments(14), random_chain_coefficients(14, chance_seed(14), kChanceChains));
}

TEST(Seeds, FollowTheLengthsThemselves)
{
    const std::vector<double> chain{59, 76, 44, 59};
    EXPECT_EQ(lengths_seed(chain), lengths_seed(std::vector<double>{59, 76, 44, 59}));
    EXPECT_NE(lengths_seed(chain), lengths_seed({59, 76, 44, 60}));
    EXPECT_NE(lengths_seed(chain), lengths_seed({76, 59, 44, 59}));
    EXPECT_NE(lengths_seed(chain), lengths_seed({59, 76, 44}));
    EXPECT_EQ(lengths_seed({0.0, 5.0}), lengths_seed({-0.0, 5.0}));
    EXPECT_NE(chance_seed(14), chance_seed(15));
    // A fixed value, so the interval is the same in every build.
    EXPECT_EQ(lengths_seed({}), 0xee4ab1c7410cc153ULL);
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
