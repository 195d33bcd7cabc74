/*
 * Feeds pairs of length lists to compared_histograms and checks the shares and bin width that come
 * back. Each list is measured in units of its own mean, so shape alone decides the shares, and
 * both lists use one width and one number of bins. Bin i is centred on i times the width, which
 * the index arithmetic in the tests relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "measurement/compared_histograms.h"

namespace vantrel {
namespace {

double total(const std::vector<double>& shares)
{
    return std::accumulate(shares.begin(), shares.end(), 0.0);
}

TEST(ComparedHistograms, CompareShapesWhateverTheScaleAndTheLength)
{
    const std::vector<double> a{8, 10, 12, 9, 11, 10, 30};
    // Dividing by the mean cancels the factor 3, and taking shares cancels the doubled count, so
    // both lists must give equal bars.
    std::vector<double> b;  // a's shape, three times larger, each length twice
    for (double length : a)
        b.insert(b.end(), 2, 3 * length);
    const ComparedHistograms drawn = compared_histograms(a, b);
    ASSERT_FALSE(drawn.share_a.empty());
    ASSERT_EQ(drawn.share_a.size(), drawn.share_b.size());
    for (std::size_t i = 0; i < drawn.share_a.size(); ++i)
        EXPECT_NEAR(drawn.share_a[i], drawn.share_b[i], 1e-12) << i;
    EXPECT_NEAR(total(drawn.share_a), 1.0, 1e-12);
    // The longest length, 30 / 12.857 = 2.33 means, falls in the last bin.
    const double longest = 30.0 / (90.0 / 7.0);
    // The last bin, index size - 1, reaches half a width either side of its centre: from size -
    // 1.5 to size - 0.5 widths.
    EXPECT_GT(drawn.width * (drawn.share_a.size() - 0.5), longest);
    EXPECT_LE(drawn.width * (drawn.share_a.size() - 1.5), longest);
    EXPECT_GT(drawn.share_a.back(), 0.0);
}

// An even chain's lengths, all within a hair of the mean, share one bin:
// the mean is a bin's centre, not an edge.
TEST(ComparedHistograms, PutTheMeanInTheMiddleOfABin)
{
    const ComparedHistograms drawn =
        compared_histograms({100.0, 100.2, 99.8, 100.1, 99.9}, {50, 150, 100, 20, 180});
    // Adding 0.5 before truncating picks the nearest centre: a width of 0.25 gives 4.5, so bin 4,
    // centred on 1.
    const auto at_mean = static_cast<std::size_t>(1.0 / drawn.width + 0.5);
    ASSERT_LT(at_mean, drawn.share_a.size());
    EXPECT_DOUBLE_EQ(drawn.share_a[at_mean], 1.0);
}

TEST(ComparedHistograms, UseRoundBinsAndABoundedNumberOfThem)
{
    for (std::size_t n : {5u, 14u, 60u, 1000u, 100000u}) {
        std::vector<double> a(n), b(n / 2 + 5);
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = 1.0 + (i % 7);
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] = 1.0 + (i % 3) * 0.1;
        const ComparedHistograms drawn = compared_histograms(a, b);
        EXPECT_GE(drawn.share_a.size(), 1u) << n;
        EXPECT_LE(drawn.share_a.size(), 20u) << n;
        const double widths[] = {0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0};
        EXPECT_TRUE(std::any_of(std::begin(widths), std::end(widths),
                                [&](double w) { return std::abs(w - drawn.width) < 1e-12; }))
            << n << ": " << drawn.width;
        EXPECT_NEAR(total(drawn.share_a), 1.0, 1e-9) << n;
        EXPECT_NEAR(total(drawn.share_b), 1.0, 1e-9) << n;
    }
}

TEST(ComparedHistograms, HaveNoBinsWithoutLengths)
{
    // An empty list has no mean, and a list of zeros has mean 0, which cannot serve as a unit.
    EXPECT_TRUE(compared_histograms({}, {1, 2}).share_a.empty());
    EXPECT_TRUE(compared_histograms({0, 0}, {1, 2}).share_a.empty());
}

}  // namespace
}  // namespace vantrel
