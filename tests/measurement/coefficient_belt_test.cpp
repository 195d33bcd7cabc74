#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "measurement/belt_simulation.h"
#include "measurement/coefficient_belt.h"
#include "measurement/coefficient_belt_grid.h"
#include "measurement/gap_draws.h"

namespace vantrel {
namespace {

// The compiled table is the simulation's output: columns simulated afresh
// agree with it to the six decimals it is written with.
TEST(CoefficientBelt, TableIsTheSeededSimulation)
{
    for (int segments : {5, 7}) {
        const std::vector<Range> simulated = simulate_belt_column(segments);
        const std::vector<Range> compiled = belt_column(static_cast<std::size_t>(segments));
        ASSERT_EQ(simulated.size(), compiled.size());
        for (std::size_t i = 0; i < simulated.size(); ++i) {
            EXPECT_NEAR(compiled[i].low, simulated[i].low, 5e-7) << segments << " segments, spread " << i;
            EXPECT_NEAR(compiled[i].high, simulated[i].high, 5e-7) << segments << " segments, spread " << i;
        }
    }
}

// Every column is a belt: each range holds its truth's neighbourhood, and
// both ends fall as the spread grows.
TEST(CoefficientBelt, ColumnsFallSteadilyWithTheSpread)
{
    for (std::size_t segments : {5u, 6u, 11u, 37u, 500u, 501u, 5000u}) {
        const std::vector<Range> column = belt_column(segments);
        ASSERT_EQ(column.size(), kBeltSpreads);
        EXPECT_EQ(column[0], (Range{1.0, 1.0}));  // equal gaps always give 1
        for (std::size_t i = 0; i < column.size(); ++i) {
            EXPECT_LE(column[i].low, column[i].high);
            EXPECT_LE(column[i].high, 1.0);
            if (i > 0) {
                EXPECT_LE(column[i].low, column[i - 1].low + 1e-12) << segments << " segments, spread " << i;
                EXPECT_LE(column[i].high, column[i - 1].high + 1e-12) << segments << " segments, spread " << i;
            }
        }
    }
}

// Between the simulated numbers of segments the belt narrows steadily, and
// past the last it keeps closing in on the truth.
TEST(CoefficientBelt, NarrowsAsTheChainGrows)
{
    const std::size_t spread = 15;  // CV 0.3
    double width = 10.0;
    for (std::size_t segments : {5u, 8u, 21u, 23u, 24u, 70u, 500u, 700u, 2000u, 100000u}) {
        const Range range = belt_column(segments)[spread];
        EXPECT_LT(range.high - range.low, width) << segments << " segments";
        width = range.high - range.low;
        EXPECT_LE(range.low, belt_truth(spread) + 0.01);
    }
    EXPECT_LT(width, 0.02);
}

struct InversionCase {
    const char* name;
    double coef;
    double low, high;
};

class InvertingABelt : public ::testing::TestWithParam<InversionCase> {};

// A made-up belt over the grid's first five spreads (truths 1, 0.9996,
// 0.9984, 0.9964, 0.9936) and the rest far below: the interval holds the
// truths whose range holds the coefficient, its ends interpolated where an
// edge crosses it.
TEST_P(InvertingABelt, GivesTheTruthsWhoseRangesHoldTheCoefficient)
{
    std::vector<Range> column(kBeltSpreads, Range{-20.0, -10.0});
    column[0] = {1.0, 1.0};
    column[1] = {0.99, 1.0};
    column[2] = {0.98, 0.999};
    column[3] = {0.97, 0.998};
    column[4] = {0.96, 0.997};
    const InversionCase c = GetParam();
    const Range interval = invert_belt(column, c.coef);
    EXPECT_NEAR(interval.low, c.low, 1e-12);
    EXPECT_NEAR(interval.high, c.high, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvertingABelt,
    ::testing::ValuesIn(std::vector<InversionCase>{
        // Range 1 still reaches 1 (truth 0.9996); only spread 0 has its low end there.
        {"perfectly_even", 1.0, 0.9996, 1.0},
        // Ranges 0 to 4 reach up to 0.985, the high edge crosses it 0.012 / 10.997
        // of the way on to spread 5 (truth 0.99); the low edge halfway between
        // spreads 1 and 2.
        {"between_edges", 0.985, 0.9936 - 0.0036 * (0.012 / 10.997), (0.9996 + 0.9984) / 2},
        // The high edge halfway between spreads 2 and 3; the low edge 0.15 of
        // the way from spread 0 to 1.
        {"high_edge_crossing", 0.9985, (0.9984 + 0.9964) / 2, 1.0 - 0.0004 * 0.15},
        {"beyond_the_widest_spread", -30.0, belt_truth(kBeltSpreads - 1), belt_truth(kBeltSpreads - 1)},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoefficientBelt, IntervalRisesWithTheCoefficient)
{
    for (std::size_t segments : {5u, 12u, 60u}) {
        Range previous = belt_interval(2.0 - static_cast<double>(segments), segments);
        for (double coef = 1.0 - static_cast<double>(segments); coef <= 1.0; coef += 0.01) {
            const Range interval = belt_interval(coef, segments);
            EXPECT_GE(interval.low, previous.low);
            EXPECT_GE(interval.high, previous.high);
            previous = interval;
        }
        EXPECT_EQ(belt_interval(1.0, segments).high, 1.0);
    }
}

// The gap families have mean 1 and the CV asked for.
TEST(GapDraws, HaveTheirMeanAndSpread)
{
    for (GapFamily family : {GapFamily::gamma, GapFamily::lognormal}) {
        for (double cv : {0.1, 0.3, 0.6, 1.0, 2.0}) {
            GapDraws draws(family, cv, 42);
            constexpr int kDraws = 200000;
            double sum = 0.0, squares = 0.0;
            for (int i = 0; i < kDraws; ++i) {
                const double gap = draws.next();
                ASSERT_GT(gap, 0.0);
                sum += gap;
                squares += gap * gap;
            }
            const double mean = sum / kDraws;
            const double sd = std::sqrt(squares / kDraws - mean * mean);
            EXPECT_NEAR(mean, 1.0, 5 * cv / std::sqrt(kDraws)) << cv;
            EXPECT_NEAR(sd / mean, cv, cv * (cv > 1.0 ? 0.1 : 0.02)) << cv;
        }
    }
    GapDraws even(GapFamily::gamma, 0.0, 1);
    EXPECT_EQ(even.next(), 1.0);
}

}  // namespace
}  // namespace vantrel
