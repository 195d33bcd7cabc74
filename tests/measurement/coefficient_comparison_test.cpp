// Which of two chains is the more regular: the test's figures on chains of
// known spread, and its false alarms in small.

#include <gtest/gtest.h>

#include <vector>

#include "measurement/coefficient_comparison.h"
#include "measurement/gap_draws.h"
#include "measurement/seeded_random.h"

namespace vantrel {
namespace {

std::vector<double> gaps(GapFamily family, double cv, std::uint64_t seed, int n, double scale = 1.0)
{
    GapDraws draws(family, cv, seed);
    std::vector<double> drawn(static_cast<std::size_t>(n));
    draws.fill(drawn.data(), drawn.size());
    for (double& gap : drawn)
        gap *= scale;
    return drawn;
}

TEST(CoefficientComparison, FindsTheEvenChainMoreRegularWhicheverComesFirst)
{
    const std::vector<double> even = gaps(GapFamily::gamma, 0.1, 1, 30);
    const std::vector<double> random = gaps(GapFamily::gamma, 1.0, 2, 25, 4.0);
    const CoefficientComparison ab = compare_coefficients(even, random);
    EXPECT_EQ(ab.verdict, ComparisonVerdict::a_more_regular);
    ASSERT_TRUE(ab.p_value);
    EXPECT_LT(*ab.p_value, 0.01);
    EXPECT_GT(*ab.p_value, 0.0);
    EXPECT_NEAR(ab.difference, ab.coef_a - ab.coef_b, 1e-15);

    const CoefficientComparison ba = compare_coefficients(random, even);
    EXPECT_EQ(ba.verdict, ComparisonVerdict::b_more_regular);
    EXPECT_DOUBLE_EQ(ba.difference, -ab.difference);
    EXPECT_LT(*ba.p_value, 0.01);
}

TEST(CoefficientComparison, SeesNoDifferenceBetweenAChainAndItsEnlargement)
{
    const std::vector<double> chain = gaps(GapFamily::gamma, 0.5, 3, 12);
    std::vector<double> larger = chain;
    for (double& length : larger)
        length *= 3.7;
    const CoefficientComparison same = compare_coefficients(chain, larger);
    EXPECT_NEAR(same.difference, 0.0, 1e-12);
    EXPECT_EQ(same.verdict, ComparisonVerdict::no_clear_difference);
    EXPECT_GT(*same.p_value, 0.5);
}

TEST(CoefficientComparison, GivesTheSameAnswerEveryTime)
{
    const std::vector<double> a = gaps(GapFamily::gamma, 0.3, 4, 15), b = gaps(GapFamily::gamma, 0.6, 5, 9);
    const CoefficientComparison first = compare_coefficients(a, b), again = compare_coefficients(a, b);
    EXPECT_EQ(first.p_value, again.p_value);
    EXPECT_EQ(first.deals, comparison_deals(15, 9));
}

TEST(CoefficientComparison, NeedsFiveSegmentsInEachChain)
{
    const CoefficientComparison few = compare_coefficients({1, 2, 3, 4}, {1, 1, 1, 2, 5, 3});
    EXPECT_EQ(few.verdict, ComparisonVerdict::too_few);
    EXPECT_FALSE(few.p_value);
    EXPECT_NEAR(few.coef_a, 1.0 - 1.25 / 6.25, 1e-12);  // still says what P is
}

TEST(CoefficientComparison, DealsLessOftenForLongChains)
{
    EXPECT_EQ(comparison_deals(10, 10), kMostComparisonDeals);
    EXPECT_EQ(comparison_deals(100000, 100000), kFewestComparisonDeals);
    EXPECT_LE(comparison_deals(20000, 50000) * 20000.0, kComparisonWork);
}

// In small, what bench/comparison_bench.cpp measures in full: chains from
// one spread, at two scales, are called different in at most 5 % of pairs
// (of 400 pairs, 5 % would be 20 +- 4.4: the bound is 3 standard deviations
// above), and some are (a test that never finds anything fails elsewhere).
TEST(CoefficientComparison, CallsChainsOfOneSpreadDifferentInAtMostFivePercentOfPairs)
{
    for (const auto& [family, cv] : {std::pair{GapFamily::gamma, 0.6}, std::pair{GapFamily::lognormal, 0.6}}) {
        GapDraws draws(family, cv, 99);
        int alarms = 0;
        constexpr int kPairs = 400;
        for (int pair = 0; pair < kPairs; ++pair) {
            std::vector<double> a(10), b(14);
            draws.fill(a.data(), a.size());
            draws.fill(b.data(), b.size());
            for (double& gap : b)
                gap *= 2.5;
            alarms += compare_coefficients(a, b, mix64(pair), 400).verdict != ComparisonVerdict::no_clear_difference;
        }
        EXPECT_GE(alarms, 1) << cv;
        EXPECT_LE(alarms, 33) << cv;
    }
}

}  // namespace
}  // namespace vantrel
