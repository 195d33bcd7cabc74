#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "measurement/seeded_random.h"

namespace vantrel {
namespace {

// Reference outputs worked out apart from this code (xoshiro256** whose
// state is four SplitMix64 outputs of the seed): the generator is the same
// bits on every platform, which is what makes the figures reproducible.
TEST(SeededRandom, GivesTheReferenceSequence)
{
    SeededRandom zero(0);
    EXPECT_EQ(zero.next(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(zero.next(), 0xbf6e1f784956452aULL);
    EXPECT_EQ(zero.next(), 0x1a5f849d4933e6e0ULL);
    SeededRandom other(12345);
    EXPECT_EQ(other.next(), 0xbe6a36374160d49bULL);
    EXPECT_EQ(other.next(), 0x214aaa0637a688c6ULL);
}

TEST(SeededRandom, CutsSeveralWholeNumbersFromOneWordAsTheReferenceDoes)
{
    // Nine draws below 10 fit in one 32-bit word (10^9 <= 2^32).
    SeededRandom random(7);
    std::array<std::uint32_t, 12> picks{};
    random.below(10, picks.data(), static_cast<std::uint32_t>(picks.size()));
    EXPECT_EQ(picks, (std::array<std::uint32_t, 12>{7, 0, 0, 5, 7, 6, 4, 8, 2, 3, 0, 8}));
}

TEST(SeededRandom, WholeNumbersStayBelowTheBoundAndAreEvenlySpread)
{
    struct Case {
        std::uint32_t bound;
        std::uint32_t count;
    };
    for (const Case c : {Case{6, 600000}, Case{1000, 2000000}, Case{65537, 1000}}) {
        SeededRandom random(c.bound);
        std::vector<std::uint32_t> picks(c.count);
        random.below(c.bound, picks.data(), c.count);
        std::vector<double> seen(c.bound, 0.0);
        for (std::uint32_t pick : picks) {
            ASSERT_LT(pick, c.bound);
            seen[pick] += 1.0;
        }
        if (c.count / c.bound < 100)
            continue;  // too few per value for a spread test
        // Chi-square against the even spread; far beyond any quantile a
        // fair draw reaches (mean bound - 1, sd sqrt(2 (bound - 1))).
        const double expected = static_cast<double>(c.count) / c.bound;
        double chi_square = 0.0;
        for (double n : seen)
            chi_square += (n - expected) * (n - expected) / expected;
        const double dof = c.bound - 1.0;
        EXPECT_LT(chi_square, dof + 6.0 * std::sqrt(2.0 * dof) + 10.0) << "bound " << c.bound;
    }
}

TEST(SeededRandom, BoundOneGivesZerosAndTheLargestBoundWorks)
{
    SeededRandom random(3);
    std::array<std::uint32_t, 5> picks{9, 9, 9, 9, 9};
    random.below(1, picks.data(), 5);
    EXPECT_EQ(picks, (std::array<std::uint32_t, 5>{0, 0, 0, 0, 0}));
    random.below(0xffffffffu, picks.data(), 5);
    for (std::uint32_t pick : picks)
        EXPECT_LT(pick, 0xffffffffu);
}

TEST(SeededRandom, UnitRealsAreStrictlyInside)
{
    SeededRandom random(11);
    for (int i = 0; i < 100000; ++i) {
        const double u = random.open_unit();
        ASSERT_GT(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

// The ziggurat must give the exponential distribution itself: mean and
// variance 1, and tail shares e^-x, including beyond the last strip
// (x > 7.7), which takes the slow path.
TEST(SeededRandom, ExponentialsFollowTheExponentialDistribution)
{
    constexpr int kDraws = 2000000;
    SeededRandom random(2024);
    double sum = 0.0, squares = 0.0;
    std::array<double, 4> thresholds{0.5, 1.0, 3.0, 8.0};
    std::array<int, 4> above{};
    for (int i = 0; i < kDraws; ++i) {
        const double x = random.exponential();
        ASSERT_GE(x, 0.0);
        sum += x;
        squares += x * x;
        for (std::size_t t = 0; t < thresholds.size(); ++t)
            above[t] += x > thresholds[t];
    }
    const double mean = sum / kDraws;
    const double variance = squares / kDraws - mean * mean;
    EXPECT_NEAR(mean, 1.0, 5.0 / std::sqrt(kDraws));
    EXPECT_NEAR(variance, 1.0, 5.0 * std::sqrt(8.0 / kDraws));
    for (std::size_t t = 0; t < thresholds.size(); ++t) {
        const double expected = kDraws * std::exp(-thresholds[t]);
        EXPECT_NEAR(above[t], expected, 5.0 * std::sqrt(expected) + 1.0) << "x > " << thresholds[t];
    }
}

TEST(SeededRandom, TheSameSeedRepeatsAndAnotherDiffers)
{
    SeededRandom a(99), b(99), c(100);
    for (int i = 0; i < 1000; ++i) {
        const double x = a.exponential();
        ASSERT_EQ(x, b.exponential());
        if (i == 0)
            EXPECT_NE(x, c.exponential());
    }
}

}  // namespace
}  // namespace vantrel
