/*
 * Checks the scale got by dividing a line's pixels by its real length, and the sentence that uses
 * such a scale to turn pixel steps into units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "measurement/photo_scale.h"

namespace vantrel {
namespace {

TEST(PhotoScale, IsTheLinesPixelsPerUnit)
{
    EXPECT_EQ(photo_scale(250.0, 50.0, LengthUnit::mm), (PhotoScale{5.0, LengthUnit::mm}));
    EXPECT_EQ(photo_scale(300.0, 2.5, LengthUnit::cm), (PhotoScale{120.0, LengthUnit::cm}));
}

TEST(PhotoScale, RefusesALineTooShortOrALengthThatIsNoPositiveNumber)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 9.9 pixels is too short a line even with a good length. 1e-320 is positive, but 100 divided
    // by it overflows to infinity.
    for (const auto& [pixels, length] : {std::pair{9.9, 1.0}, std::pair{0.0, 1.0}, std::pair{100.0, 0.0},
                                         std::pair{100.0, -3.0}, std::pair{100.0, nan}, std::pair{nan, 1.0},
                                         std::pair{inf, 1.0}, std::pair{100.0, inf}, std::pair{100.0, 1e-320}})
        EXPECT_FALSE(photo_scale(pixels, length, LengthUnit::mm)) << pixels << " px over " << length;
}

TEST(PhotoScale, StepsReadInTheUnitInEachLanguage)
{
    // At 10 px per mm, 41.3 and 12 become 4.13 and 1.2; at 100 px per cm, 0.413 and 0.12, each
    // shown to one decimal.
    const PhotoSteps steps{10, 41.3, 12.0};
    EXPECT_EQ(scaled_steps_text(steps, {10.0, LengthUnit::mm}, false), "В мм: шаг 4,1, разброс 1,2");
    EXPECT_EQ(scaled_steps_text(steps, {100.0, LengthUnit::cm}, true), "In cm: step 0.4, spread 0.1");
}

}  // namespace
}  // namespace vantrel
