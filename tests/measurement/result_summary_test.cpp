/*
 * Checks the short summary of a measurement: the mean step in the photograph with its spread, and
 * the one-line headline of the reading. The steps are tested from lengths, then from points, then
 * as text. The headline joins the verdict, the coefficient and, where there is one, its interval.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "measurement/result_summary.h"

namespace vantrel {
namespace {

// The spread divides by n, not n - 1. For the eight lengths the squared deviations add up to 32,
// so it is sqrt(32 / 8) = 2, where the sample formula would give 2.14. One length is therefore no
// special case: its spread is 0. No lengths give no result.
TEST(PhotoSteps, AreTheMeanAndPopulationSpreadOfTheLengths)
{
    EXPECT_FALSE(photo_steps({}).has_value());
    const std::optional<PhotoSteps> one = photo_steps({12.5});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->segments, 1u);
    EXPECT_DOUBLE_EQ(one->mean, 12.5);
    EXPECT_DOUBLE_EQ(one->spread, 0.0);
    // 2, 4, 4, 4, 5, 5, 7, 9: mean 5, population deviation 2.
    const std::optional<PhotoSteps> eight = photo_steps({2, 4, 4, 4, 5, 5, 7, 9});
    ASSERT_TRUE(eight);
    EXPECT_DOUBLE_EQ(eight->mean, 5.0);
    EXPECT_DOUBLE_EQ(eight->spread, 2.0);
}

TEST(PhotoSteps, ComeFromThePointsDistances)
{
    // Segments 5 and 15: mean 10, spread 5.
    const std::optional<PhotoSteps> steps = photo_steps_of_points({{0, 0}, {3, 4}, {12, 16}});
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->segments, 2u);
    EXPECT_DOUBLE_EQ(steps->mean, 10.0);
    EXPECT_DOUBLE_EQ(steps->spread, 5.0);
    // One point makes no segment, so this is the same case as an empty list of lengths.
    EXPECT_FALSE(photo_steps_of_points({{7, 7}}).has_value());
}

TEST(PhotoSteps, ReadInEachLanguageWithOneDecimal)
{
    // The number of segments isn't part of the text. A rounded zero is kept: 12.04 reads 12.0, not
    // 12.
    const PhotoSteps steps{14, 41.26, 12.04};
    EXPECT_EQ(photo_steps_text(steps, false), "Средний шаг на снимке: 41,3 пикс., разброс 12,0 пикс.");
    EXPECT_EQ(photo_steps_text(steps, true), "Mean step in the photograph: 41.3 px, spread 12.0 px");
}

// The segment count is 14 in every case, even the one with the verdict too_few: the headline must
// follow the verdict it is given and not judge the count again.
CoefficientFigures figures(double coef, std::optional<Range> interval, Verdict verdict)
{
    CoefficientFigures f;
    f.segments = 14;
    f.coef = coef;
    f.interval = interval;
    f.verdict = verdict;
    // A p-value is present so that its absence from the headline means something. The "(p < 0.01)"
    // of the full verdict sentence is left out too.
    f.p_value = 0.004;
    return f;
}

// The first field just labels the case and becomes part of the test's name.
struct HeadlineCase {
    const char* what;
    CoefficientFigures figures;
    const char* russian;
    const char* english;
};

class Headlines : public ::testing::TestWithParam<HeadlineCase> {};

TEST_P(Headlines, SayTheReadingAndTheIntervalWithoutThePValue)
{
    EXPECT_EQ(reading_headline(GetParam().figures, false), GetParam().russian);
    EXPECT_EQ(reading_headline(GetParam().figures, true), GetParam().english);
}

// The interval has two forms. With both ends positive it is a dash range, 0.77–0.95. With a
// negative end it is written "from … to …", since a range dash beside a minus sign would be hard
// to read.
INSTANTIATE_TEST_SUITE_P(
    Cases, Headlines,
    ::testing::Values(
        HeadlineCase{"regular", figures(0.8685, Range{0.7712, 0.9549}, Verdict::regular_strong),
                     "Регулярнее случайного расположения: P = 0,87 (95 %: 0,77–0,95)",
                     "More regular than random placement: P = 0.87 (95 %: 0.77–0.95)"},
        HeadlineCase{"random", figures(0.1, Range{-0.25, 0.4}, Verdict::random_like),
                     "Не отличить от случайного расположения: P = 0,10 (95 %: от −0,25 до 0,40)",
                     "Not distinguishable from random placement: P = 0.10 (95 %: from −0.25 to 0.40)"},
        // Past the scale's clustered end: the numbers say how far.
        HeadlineCase{"beyond -1", figures(-1.2, Range{-1.734, -0.5}, Verdict::clustered),
                     "Скученнее случайного расположения: P = −1,20 (95 %: от −1,73 до −0,50)",
                     "More clustered than random placement: P = −1.20 (95 %: from −1.73 to −0.50)"},
        // Below five segments there is no interval.
        HeadlineCase{"no interval", figures(0.95, std::nullopt, Verdict::regular),
                     "Регулярнее случайного расположения: P = 0,95",
                     "More regular than random placement: P = 0.95"},
        HeadlineCase{"too few", figures(1.0, std::nullopt, Verdict::too_few),
                     "Слишком мало отрезков для вывода: P = 1,00", "Too few segments to judge: P = 1.00"},
        HeadlineCase{"nothing", figures(std::numeric_limits<double>::quiet_NaN(), std::nullopt, Verdict::none),
                     "", ""}),
    [](const ::testing::TestParamInfo<HeadlineCase>& info) {
        // GoogleTest accepts just letters, digits and underscores in these names, so "beyond -1"
        // becomes "beyond__1". The labels must still differ after this change, because duplicate
        // names are refused.
        std::string name = info.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace vantrel
