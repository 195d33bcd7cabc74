#include "measurement/histogram_plan.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// The fourteen lengths of the classroom example chain.
const std::vector<double> kClassChain = {58, 79, 52, 61, 121, 109, 64,
                                         104, 62, 152, 71, 31, 111, 164};

// A page whose chart is 1536 x 150 pixels.
constexpr int kWidePageWidth = 1920;
constexpr int kWidePageHeight = 900;

// ---------------------------------------------------------------------------
// Counting. Expected edges and counts are those of numpy.histogram(x, 20).

struct BinCase {
    std::string name;
    std::vector<double> lengths;
    double first_edge;
    double last_edge;
    std::vector<int> counts;
};

void PrintTo(const BinCase& c, std::ostream* os) { *os << c.name; }

class HistogramBins : public ::testing::TestWithParam<BinCase> {};

TEST_P(HistogramBins, MatchNumpy) {
    const BinCase& c = GetParam();
    const HistogramPlan plan = plan_histogram(c.lengths, "t", kWidePageWidth, kWidePageHeight);

    ASSERT_EQ(plan.edges.size(), static_cast<std::size_t>(kHistogramBins + 1));
    EXPECT_DOUBLE_EQ(plan.edges.front(), c.first_edge);
    EXPECT_DOUBLE_EQ(plan.edges.back(), c.last_edge);
    EXPECT_EQ(plan.counts, c.counts);
}

const std::vector<BinCase> kBinCases = {
    {"NoLengths", {}, 0.0, 1.0,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"OneLength", {42}, 41.5, 42.5,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"AllEqual", {7, 7, 7}, 6.5, 7.5,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"ZeroLength", {0}, -0.5, 0.5,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Spread", {10, 20, 30}, 10.0, 30.0,
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    // Every whole number 0..20 sits on an edge: each goes to the bin above
    // it, except 20, which the closed last bin keeps.
    {"OnEveryEdge", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
     0.0, 20.0,
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
    {"LastBinClosed", {0, 19.5, 20, 20}, 0.0, 20.0,
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
    // 49 is exactly the second edge, though 49 * (20 / 980) rounds to just
    // under 1: it still belongs to bin 1.
    {"EdgeScaledJustBelow", {0, 49, 980}, 0.0, 980.0,
     {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {"FractionalEdgeScaledJustBelow", {12.1, 14.7, 38.1}, 12.1, 38.1,
     {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    // 10.85 is one step below the edge 5 + 13 * 0.45, yet scales to 13.
    {"JustUnderEdgeScaledUp", {5, 10.85, 14}, 5.0, 14.0,
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
    {"ClassChain", kClassChain, 31.0, 164.0,
     {1, 0, 0, 1, 4, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1}},
    {"NotFiniteIgnored",
     {std::numeric_limits<double>::quiet_NaN(), 42, std::numeric_limits<double>::infinity()},
     41.5, 42.5,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HistogramBins, ::testing::ValuesIn(kBinCases),
                         [](const auto& info) { return info.param.name; });

TEST(HistogramEdges, EqualStepsLikeLinspace) {
    const HistogramPlan plan = plan_histogram({0.7, 84.5}, "t", kWidePageWidth, kWidePageHeight);
    // numpy.linspace(0.7, 84.5, 21), digit for digit: the steps carry their
    // rounding, but the last edge is the largest length itself (20 steps
    // would end at 84.49999999999999).
    const std::vector<double> expected = {
        0.7,   4.89,  9.079999999999998, 13.269999999999998, 17.459999999999997,
        21.649999999999995, 25.839999999999996, 30.029999999999998, 34.22, 38.41,
        42.599999999999994, 46.79, 50.98, 55.169999999999995, 59.36,
        63.55, 67.74, 71.92999999999999, 76.11999999999999, 80.30999999999999,
        84.5};
    EXPECT_EQ(plan.edges, expected);
}

// ---------------------------------------------------------------------------
// Horizontal ticks and range. Expected values are what the usual plotting
// recipe gives: automatic ticks with 5 % margins, T = trunc(largest tick),
// ticks 0, 20, ... T, range widened to show them.

struct TickCase {
    std::string name;
    std::vector<double> lengths;
    int page_width;
    double last_tick;
    double x_min;
    double x_max;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class HistogramTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(HistogramTicks, EveryTwentyUpToLargestAutoTick) {
    const TickCase& c = GetParam();
    const HistogramPlan plan = plan_histogram(c.lengths, "t", c.page_width, kWidePageHeight);

    std::vector<double> expected;
    for (double t = 0; t <= c.last_tick; t += 20) expected.push_back(t);
    EXPECT_EQ(plan.x_ticks, expected);
    EXPECT_NEAR(plan.x_min, c.x_min, 1e-9);
    EXPECT_NEAR(plan.x_max, c.x_max, 1e-9);
    EXPECT_LE(plan.x_min, 0.0);
    EXPECT_GE(plan.x_max, plan.x_ticks.back());
}

const std::vector<TickCase> kTickCases = {
    // Auto ticks 20 .. 180 in steps of 20 for the view 24.35 .. 170.65.
    {"ClassChain", kClassChain, kWidePageWidth, 180, 0.0, 180.0},
    // On a 300-pixel chart only five intervals fit: steps of 50, up to 200.
    {"ClassChainNarrow", kClassChain, 375, 200, 0.0, 200.0},
    // Auto ticks -0.2 .. 1.2: T = 1, only tick 0; range -0.05 .. 1.05.
    {"NoLengths", {}, kWidePageWidth, 0, -0.05, 1.05},
    // Auto ticks 41.4 .. 42.6: T = 42.
    {"OneLength", {42}, kWidePageWidth, 40, 0.0, 42.55},
    {"AllEqualSmall", {7, 7, 7}, kWidePageWidth, 0, 0.0, 7.55},
    // Auto ticks -0.6 .. 0.6 around a zero length: T = 0.
    {"ZeroLength", {0}, kWidePageWidth, 0, -0.55, 0.55},
    // Auto ticks 7.5 .. 32.5 in steps of 2.5: T = 32.
    {"Spread", {10, 20, 30}, kWidePageWidth, 20, 0.0, 31.0},
    // Auto ticks -2.5 .. 22.5: the view already reaches below zero.
    {"FromZero", {0, 20}, kWidePageWidth, 20, -1.0, 21.0},
    // Auto ticks -200 .. 1200 in steps of 200.
    {"Wide", {0, 49, 980}, kWidePageWidth, 1200, -49.0, 1200.0},
    // Far from zero the ticks are placed relative to an offset of 1000.
    {"AroundThousand", {1000}, kWidePageWidth, 1000, 0.0, 1000.55},
    {"UpToForty", {12.1, 14.7, 38.1}, kWidePageWidth, 40, 0.0, 40.0},
};

INSTANTIATE_TEST_SUITE_P(Cases, HistogramTicks, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Vertical axis: whole numbers only, 5 % headroom over the tallest bar.

struct CountAxisCase {
    std::string name;
    std::vector<double> lengths;
    int page_height;
    int y_max;
    std::vector<int> y_ticks;
};

void PrintTo(const CountAxisCase& c, std::ostream* os) { *os << c.name; }

class HistogramCountAxis : public ::testing::TestWithParam<CountAxisCase> {};

TEST_P(HistogramCountAxis, WholeNumberTicks) {
    const CountAxisCase& c = GetParam();
    const HistogramPlan plan = plan_histogram(c.lengths, "t", kWidePageWidth, c.page_height);
    EXPECT_EQ(plan.y_max, c.y_max);
    EXPECT_DOUBLE_EQ(plan.y_top, c.y_max * 1.05);
    EXPECT_EQ(plan.y_ticks, c.y_ticks);
}

std::vector<double> repeated(double value, int times) {
    return std::vector<double>(static_cast<std::size_t>(times), value);
}

const std::vector<CountAxisCase> kCountAxisCases = {
    {"NoLengthsStillReachesOne", {}, 900, 1, {0, 1}},
    {"OneLength", {42}, 900, 1, {0, 1}},
    {"ThreeEqual", {7, 7, 7}, 900, 3, {0, 1, 2, 3}},
    {"ClassChain", kClassChain, 900, 4, {0, 2, 4}},
    {"ClassChainTall", kClassChain, 6000, 4, {0, 1, 2, 3, 4}},
    {"ManyEqual", repeated(5, 37), 900, 37, {0, 10, 20, 30}},
    {"ManyEqualTall", repeated(5, 37), 6000, 37, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}},
    // No room for more than one interval: still whole numbers.
    {"TinyChart", kClassChain, 6, 4, {0, 4}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HistogramCountAxis, ::testing::ValuesIn(kCountAxisCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Size from the page size.

struct SizeCase {
    std::string name;
    int page_width;
    int page_height;
    int width_px;
    int height_px;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class HistogramSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(HistogramSize, FromPage) {
    const SizeCase& c = GetParam();
    const HistogramPlan plan = plan_histogram(kClassChain, "t", c.page_width, c.page_height);
    EXPECT_EQ(plan.width_px, c.width_px);
    EXPECT_EQ(plan.height_px, c.height_px);
    // Whatever the size, the plan stays complete.
    EXPECT_EQ(plan.counts.size(), static_cast<std::size_t>(kHistogramBins));
    EXPECT_FALSE(plan.x_ticks.empty());
    EXPECT_FALSE(plan.y_ticks.empty());
}

const std::vector<SizeCase> kSizeCases = {
    {"FullHd", 1920, 900, 1536, 150},
    {"Smaller", 1250, 720, 1000, 120},
    {"Truncated", 1001, 1001, 800, 166},
    {"OnePixelPage", 1, 1, 1, 1},
    {"TinyPage", 7, 11, 5, 1},
    {"EmptyPage", 0, 0, 1, 1},
    {"NegativePage", -40, -40, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, HistogramSize, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return info.param.name; });

TEST(HistogramTitle, PassedThroughAsUtf8) {
    const std::string russian = "Распределение длин";
    EXPECT_EQ(plan_histogram(kClassChain, russian, 1920, 900).title, russian);
    EXPECT_EQ(plan_histogram({}, "Length distribution", 1920, 900).title, "Length distribution");
}

}  // namespace
}  // namespace vantrel
