/*
 * Checks how the coefficients of several chains are pooled into a count, mean, spread and range,
 * and how those figures are put into one sentence. The sentence tests use figures written by hand,
 * so they don't depend on the pooling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "measurement/pooled_coefficients.h"

namespace vantrel {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(PooledCoefficients, GiveTheSpreadBetweenStudents)
{
    const auto pooled = pool_coefficients({0.71, 0.88, 0.81, kNan});
    ASSERT_TRUE(pooled);
    EXPECT_EQ(pooled->count, 3u);  // the chain without a coefficient is left out
    EXPECT_NEAR(pooled->mean, 0.8, 1e-12);
    // Sample standard deviation: sqrt((0.09^2 + 0.08^2 + 0.01^2) / 2).
    EXPECT_NEAR(pooled->spread, std::sqrt((0.0081 + 0.0064 + 0.0001) / 2), 1e-12);
    EXPECT_DOUBLE_EQ(pooled->lowest, 0.71);
    EXPECT_DOUBLE_EQ(pooled->highest, 0.88);

    // A single coefficient would divide by n - 1 = 0 in the sample deviation, so its spread has to
    // be given as 0 and not as NaN.
    const auto one = pool_coefficients({0.5});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->spread, 0.0);
    // With no usable coefficient, whether the list is empty or holds nothing but NaN, there is no
    // result at all.
    EXPECT_FALSE(pool_coefficients({}));
    EXPECT_FALSE(pool_coefficients({kNan}));
}

struct PooledTextCase {
    std::size_t count;
    bool english;
    const char* expected;
};

class PooledText : public ::testing::TestWithParam<PooledTextCase> {};

TEST_P(PooledText, NamesThePictureTheCountAndTheFigures)
{
    // The order is count, mean, spread, lowest, highest; the sentence rounds to two decimals,
    // 0.0707 to 0.07.
    const PooledCoefficients pooled{GetParam().count, 0.8, 0.0707, 0.71, 0.88};
    EXPECT_EQ(pooled_text("flower.jpg", pooled, GetParam().english), GetParam().expected);
}

// The Russian counts cover the plural forms: 3 takes "измерения", 5 "измерений" and 21
// "измерение". 12 ends in 2 but, like the other teens, takes the form of 5.
INSTANTIATE_TEST_SUITE_P(
    Counts, PooledText,
    ::testing::Values(
        PooledTextCase{3, false, "flower.jpg: 3 измерения, P от 0,71 до 0,88, среднее 0,80, разброс между учениками 0,07"},
        PooledTextCase{5, false, "flower.jpg: 5 измерений, P от 0,71 до 0,88, среднее 0,80, разброс между учениками 0,07"},
        PooledTextCase{12, false, "flower.jpg: 12 измерений, P от 0,71 до 0,88, среднее 0,80, разброс между учениками 0,07"},
        PooledTextCase{21, false, "flower.jpg: 21 измерение, P от 0,71 до 0,88, среднее 0,80, разброс между учениками 0,07"},
        PooledTextCase{2, true, "flower.jpg: 2 measurements, P from 0.71 to 0.88, mean 0.80, spread between students 0.07"}));

}  // namespace
}  // namespace vantrel
