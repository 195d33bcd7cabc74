/*
 * Checks the variance, mean and coefficient of a chain of segment lengths, compared as the
 * fixed-width text in which they are shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "measurement/statistics.h"

namespace vantrel {
namespace {

// The expected texts include the leading spaces of the ten-character field. The name becomes part
// of the test's name, so it may hold just letters, digits and underscores.
struct StatisticsCase {
    const char* name;
    std::vector<double> rescaled;
    const char* variance;
    const char* mean;
    const char* coef;
};

class Statistics : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(Statistics, ShowsVarianceMeanAndCoefficient)
{
    const StatisticsCase c = GetParam();
    const ChainStatistics stats = chain_statistics(c.rescaled);
    // The statistics hold the standard deviation, so the variance shown is its square.
    EXPECT_EQ(format_value(stats.std * stats.std), c.variance);
    EXPECT_EQ(format_value(stats.mean), c.mean);
    EXPECT_EQ(format_value(stats.coef), c.coef);
}

// Lengths are divided by 10 first, and the coefficient is 1 - variance / mean². For 10, 20, 30
// that is 1 - 0.6667 / 4 = 0.8333, and ten times the lengths give the same. One long step among
// short ones takes it below -1: 1 - 17.28 / 6.25 = -1.7648. A zero mean leaves it undefined.
INSTANTIATE_TEST_SUITE_P(
    Cases, Statistics,
    ::testing::ValuesIn(std::vector<StatisticsCase>{
        {"equal", {64, 64, 64, 64}, "    0.0000", "    6.4000", "    1.0000"},
        {"ten_twenty_thirty", {10, 20, 30}, "    0.6667", "    2.0000", "    0.8333"},
        {"scale_free", {100, 200, 300}, "   66.6667", "   20.0000", "    0.8333"},
        {"one_point", {}, "       nan", "       nan", "       nan"},
        {"all_zero", {0, 0, 0}, "    0.0000", "    0.0000", "       nan"},
        {"clustered", {1, 1, 1, 97}, "   17.2800", "    2.5000", "   -1.7648"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatValue, FixedPointTenWideAndNeverMinusNan)
{
    EXPECT_EQ(format_value(0.0), "    0.0000");
    EXPECT_EQ(format_value(2.0 / 3.0), "    0.6667");
    EXPECT_EQ(format_value(-1.5), "   -1.5000");
    EXPECT_EQ(format_value(123456.78), "123456.7800");  // wider than the field, as printf does
    EXPECT_EQ(format_value(std::numeric_limits<double>::quiet_NaN()), "       nan");
    EXPECT_EQ(format_value(-std::numeric_limits<double>::quiet_NaN()), "       nan");
    EXPECT_EQ(format_value(std::copysign(std::nan(""), -1.0)), "       nan");
}

}  // namespace
}  // namespace vantrel
