#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "measurement/chance_simulation.h"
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
    const CoefficientFigures f = coefficient_figures(c.lengths);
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

    // The same chain gives the same figures again, and those of random
    // chains of its length.
    const CoefficientFigures again = coefficient_figures(c.lengths);
    EXPECT_EQ(again.interval, f.interval);
    EXPECT_EQ(again.chance_band, f.chance_band);
    EXPECT_EQ(again.p_value, f.p_value);
    EXPECT_EQ(again.verdict, f.verdict);
    const ChanceDistribution random_chains(c.lengths.size());
    EXPECT_EQ(f.chance_band, random_chains.band());
    EXPECT_EQ(f.random_median, random_chains.median());
    EXPECT_EQ(f.p_value, random_chains.test(f.coef).p_value);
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
    EXPECT_NEAR(coefficient_figures(GetParam().lengths).coef, GetParam().coef, 5e-5);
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

// Further out than any random chain of the table: the smallest p-value,
// which reads 0.0001, never 0.
TEST(CoefficientReading, EvenTheMostRegularChainHasAPValueAboveZero)
{
    const CoefficientFigures f = coefficient_figures(repeated(64, 6));
    ASSERT_TRUE(f.p_value);
    EXPECT_EQ(*f.p_value, kSmallestPValue);
    EXPECT_GT(kSmallestPValue, 0.0);
    EXPECT_EQ(format_p_value(*f.p_value, false, false), "0.0001");
    EXPECT_EQ(f.interval->high, 1.0);
    EXPECT_EQ(f.verdict, Verdict::regular_strong);

    // And the most clustered, one segment and the rest of length zero.
    const CoefficientFigures clustered = coefficient_figures({0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
    EXPECT_EQ(clustered.p_value, kSmallestPValue);
    EXPECT_EQ(clustered.verdict, Verdict::clustered);
}

// Chains of features placed at random: "more regular" or "more clustered"
// for 5 % of them, whatever their length, p < 0.01 for 1 %, and the chance
// band holds 95 % of them; on rows of the table, between rows (70) and
// past the last (3000). 4,000 chains per length: the standard error of a
// share of 5 % is 0.34 points, of 1 % 0.16.
TEST(CoefficientReading, FalseAlarmsUnderRandomPlacementAreFivePercent)
{
    for (std::size_t n : {3u, 5u, 14u, 40u, 70u, 3000u}) {
        SeededRandom random(mix64(0xfa15e ^ n));
        int alarms = 0, strong_alarms = 0, in_band = 0;
        constexpr int kChains = 4000;
        for (int c = 0; c < kChains; ++c) {
            std::vector<double> gaps(n);
            for (double& gap : gaps)
                gap = random.exponential();
            const CoefficientFigures f = coefficient_figures(gaps);
            alarms += f.verdict != Verdict::random_like;
            strong_alarms += *f.p_value < 0.01;
            in_band += f.chance_band->low <= f.coef && f.coef <= f.chance_band->high;
        }
        EXPECT_NEAR(alarms / static_cast<double>(kChains), 0.05, 4 * 0.0034) << n << " segments";
        EXPECT_NEAR(strong_alarms / static_cast<double>(kChains), 0.01, 4 * 0.0016) << n << " segments";
        EXPECT_NEAR(in_band / static_cast<double>(kChains), 0.95, 4 * 0.0034) << n << " segments";
    }
}

// Gamma gaps of CV 0.3, true P = 0.91: the interval holds it for about 95 %
// of chains of 10 segments (a bootstrap of the chain's own lengths, which
// overstates regularity, held it for 73 %).
TEST(CoefficientReading, IntervalHoldsTheTrueCoefficient)
{
    GapDraws draws(GapFamily::gamma, 0.3, 0xc0ffee);
    int held = 0;
    constexpr int kChains = 400;
    for (int c = 0; c < kChains; ++c) {
        std::vector<double> gaps(10);
        draws.fill(gaps.data(), gaps.size());
        const Range interval = *coefficient_figures(gaps).interval;
        held += interval.low <= 0.91 && 0.91 <= interval.high;
    }
    EXPECT_GE(held, 0.9 * kChains);
}

// The table's rows are the same on every run and every machine: the
// random chains of a length come from its own seed.
TEST(ChanceTable, IsSimulatedTheSameEveryTime)
{
    EXPECT_EQ(simulate_chance_row(14, 20000), simulate_chance_row(14, 20000));
    EXPECT_NE(chance_seed(14), chance_seed(15));
    EXPECT_EQ(random_chain_coefficients(14, chance_seed(14), 500),
              random_chain_coefficients(14, chance_seed(14), 500));
}

// Features at random along a line: for n exponential gaps the expected P
// is exactly 2 / (n + 1) (the gaps over their sum are uniform spacings,
// whose squares sum to 2 / (n + 1) on average), and the median lies lower.
// The simulation the table is made from has that mean and the standard
// deviation chance_sd gives; the table's median is the booklet's.
TEST(ChanceBand, MatchesTheExponentialReference)
{
    struct Reference {
        std::size_t segments;
        double median;
    };
    for (const Reference r : {Reference{5, 0.44}, Reference{10, 0.28}, Reference{14, 0.22}}) {
        const std::vector<double> p = random_chain_coefficients(r.segments, ~chance_seed(r.segments), 100000);
        ASSERT_EQ(p.size(), 100000u);
        EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
        const double mean = std::accumulate(p.begin(), p.end(), 0.0) / p.size();
        double squares = 0.0;
        for (double value : p)
            squares += (value - mean) * (value - mean);
        const double sd = std::sqrt(squares / (p.size() - 1));
        const double standard_error = sd / std::sqrt(p.size());
        EXPECT_NEAR(mean, 2.0 / (r.segments + 1.0), 4.0 * standard_error) << r.segments;
        EXPECT_NEAR(chance_mean(r.segments), 2.0 / (r.segments + 1.0), 1e-15);
        EXPECT_NEAR(sd, chance_sd(r.segments), 0.01 * sd) << r.segments;

        const CoefficientFigures f = coefficient_figures(repeated(1, static_cast<int>(r.segments)));
        EXPECT_NEAR(*f.random_median, r.median, 0.01) << r.segments;
        EXPECT_NEAR(*f.random_median, sorted_median(p), 0.01) << r.segments;
    }
}

// Two exponential gaps: the first over their sum, D, is uniform, and
// P = 4 D (1 - D), so that P <= t with probability 1 - sqrt(1 - t): the
// quantile at probability F is 1 - (1 - F)^2, exactly. The table's row
// for two segments (10 million chains) has every quantile within four of
// its standard errors of that; one segment has P = 1 always.
TEST(ChanceTable, KnowsTheExactLawOfShortChains)
{
    const ChanceDistribution two(2);
    for (std::size_t j = 0; j < kChanceQuantiles; ++j) {
        const double f = chance_probability(j);
        const double exact = 1.0 - (1.0 - f) * (1.0 - f);
        // Of the probability, sqrt(F (1 - F) / m); of the quantile that
        // over the density there, 1 / (2 (1 - F)).
        const double error = std::sqrt(f * (1.0 - f) / chance_chains(2)) * 2.0 * (1.0 - f);
        EXPECT_NEAR(two.quantile(j), exact, 4.0 * error + 1e-6) << "probability " << f;
    }
    EXPECT_NEAR(two.band().low, 1.0 - 0.975 * 0.975, 5e-4);
    EXPECT_NEAR(two.band().high, 1.0 - 0.025 * 0.025, 1e-5);
    EXPECT_NEAR(two.median(), 0.75, 5e-4);

    const ChanceDistribution one(1);
    EXPECT_EQ(one.band(), (Range{1.0, 1.0}));
    EXPECT_EQ(one.median(), 1.0);
}

// Against a fresh simulation of random chains (other seeds than the
// table's): the share of chains at or below each quantile the table gives
// is that quantile's probability, within four and a half binomial standard
// errors, on rows of the table, between rows and past the last. Tails too
// small for the chains simulated here are left to the table's own run.
TEST(ChanceTable, AgreesWithFreshSimulations)
{
    struct Case {
        std::size_t segments;
        int chains;
    };
    for (const Case c : {Case{3, 200000}, Case{5, 200000}, Case{14, 200000}, Case{50, 100000},
                         Case{70, 100000}, Case{700, 20000}, Case{3000, 20000}}) {
        const std::vector<double> fresh =
            random_chain_coefficients(c.segments, mix64(~chance_seed(c.segments)), c.chains);
        const ChanceDistribution table(c.segments);
        const double m = static_cast<double>(fresh.size());
        for (std::size_t j = 0; j < kChanceQuantiles; ++j) {
            const double f = chance_probability(j);
            if (chance_tail(j) * m < 50.0)
                continue;
            const double below = static_cast<double>(
                std::upper_bound(fresh.begin(), fresh.end(), table.quantile(j)) - fresh.begin());
            EXPECT_NEAR(below / m, f, 4.5 * std::sqrt(f * (1.0 - f) / m) + 1.0 / m)
                << c.segments << " segments, probability " << f;
        }
    }
}

// The test read from the table: at the band's ends p is 0.05 exactly, at
// the median 1, beyond the outermost quantiles the smallest p-value; in
// between p rises steadily towards the median and falls after it, and it
// says which side the chain lies on.
TEST(ChanceTable, TestsSteadilyAcrossTheRange)
{
    for (std::size_t n : {3u, 9u, 40u, 100u, 1000u, 5000u}) {
        const ChanceDistribution random_chains(n);
        const Range band = random_chains.band();
        EXPECT_EQ(random_chains.test(band.low).p_value, kTestLevel) << n;
        EXPECT_FALSE(random_chains.test(band.low).above) << n;
        EXPECT_EQ(random_chains.test(band.high).p_value, kTestLevel) << n;
        EXPECT_TRUE(random_chains.test(band.high).above) << n;
        EXPECT_EQ(random_chains.test(random_chains.median()).p_value, 1.0) << n;
        const double first = random_chains.quantile(0);
        const double last = random_chains.quantile(kChanceQuantiles - 1);
        EXPECT_EQ(random_chains.test(first).p_value, kSmallestPValue) << n;
        EXPECT_EQ(random_chains.test(first - 0.01).p_value, kSmallestPValue) << n;
        EXPECT_EQ(random_chains.test(last).p_value, kSmallestPValue) << n;
        EXPECT_TRUE(random_chains.test(last + 0.001).above) << n;

        double previous = 0.0;
        bool past_median = false;
        for (int i = 0; i <= 2000; ++i) {
            const double coef = first + (last - first) * i / 2000.0;
            const TwoSidedTest test = random_chains.test(coef);
            if (!past_median && coef > random_chains.median()) {
                past_median = true;
                previous = 1.0;  // the peak, at the median, lies between two steps
            }
            EXPECT_EQ(test.above, past_median && test.p_value < 1.0) << n << " at " << coef;
            if (past_median)
                EXPECT_LE(test.p_value, previous + 1e-15) << n << " at " << coef;
            else
                EXPECT_GE(test.p_value, previous - 1e-15) << n << " at " << coef;
            previous = test.p_value;
        }
    }
}

// Every length gets a distribution: ascending quantiles, which follow the
// length smoothly across the table's rows and past its last, and tend to
// the normal law's for very long chains.
TEST(ChanceTable, FollowsTheLengthSmoothly)
{
    std::vector<double> before;
    for (std::size_t n = 2; n <= 6000; n += n < 100 ? 1 : n / 50) {
        const ChanceDistribution random_chains(n);
        std::vector<double> standard(kChanceQuantiles);
        for (std::size_t j = 0; j < kChanceQuantiles; ++j) {
            standard[j] = (random_chains.quantile(j) - chance_mean(n)) / chance_sd(n);
            if (j > 0)
                EXPECT_LE(random_chains.quantile(j - 1), random_chains.quantile(j)) << n;
        }
        // The outermost quantiles rest on a few hundred chains each and
        // scatter more from row to row.
        if (n > 20) {
            for (std::size_t j = 0; j < kChanceQuantiles; ++j)
                if (chance_tail(j) >= 0.001)
                    EXPECT_NEAR(standard[j], before[j], 0.05) << n << " segments, quantile " << j;
        }
        before = standard;
    }
    // Ten million segments: the band is the normal law's +-1.96 sd, closely.
    const double n = 1e7;
    const Range band = ChanceDistribution(static_cast<std::size_t>(n)).band();
    EXPECT_NEAR((band.low - chance_mean(n)) / chance_sd(n), -1.959964, 0.01);
    EXPECT_NEAR((band.high - chance_mean(n)) / chance_sd(n), 1.959964, 0.01);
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
