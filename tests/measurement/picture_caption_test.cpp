/*
 * Checks the caption lines that go with a picture's results, in Russian and English. Each test
 * starts from measured(), a chain of four points with values and a reading already filled in, then
 * removes or adds optional parts and compares the lines that picture_caption returns. An absent
 * part drops its whole line or its piece of a line, so the number of lines varies with the
 * results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measurement/picture_caption.h"

namespace vantrel {
namespace {

ChainResults measured()
{
    ChainResults results;
    // No student and no scale are set, so the tests that need them add their own.
    results.picture = "pics/flower.jpg";
    // Steps of 5, 5 and 10 photograph pixels.
    results.photo_points = {{0, 0}, {3, 4}, {6, 8}, {12, 16}};
    // The order is variance, mean, coefficient. The third differs slightly from figures.coef
    // below, which shows the source of each number: 0.9650 in the values line comes from here, and
    // P = 0.97 from the reading.
    results.values = ChainResults::Values{1.5556, 6.6667, 0.965};
    CoefficientFigures figures;
    figures.segments = 3;
    figures.coef = 0.9651;
    figures.verdict = Verdict::random_like;
    results.reading = figures;
    return results;
}

TEST(PictureCaption, SaysTheNameDateCountValuesReadingAndStepInEachLanguage)
{
    // The step line is worked out from the points: steps 5, 5 and 10 have mean 20 / 3 = 6.67 and
    // population deviation sqrt(16.67 / 3) = 2.36, shown as 6,7 and 2,4. The date is printed as
    // given.
    EXPECT_EQ(picture_caption(measured(), false, "16.12.2026"),
              (std::vector<std::string>{
                  "pics/flower.jpg · 16.12.2026 · точек: 4",
                  "Дисперсия 1,5556 · среднее 6,6667 · коэф-т периодичности 0,9650",
                  "Не отличить от случайного расположения: P = 0,97",
                  "Средний шаг на снимке: 6,7 пикс., разброс 2,4 пикс.",
              }));
    EXPECT_EQ(picture_caption(measured(), true, "2026-12-16"),
              (std::vector<std::string>{
                  "pics/flower.jpg · 2026-12-16 · points: 4",
                  "Variance 1.5556 · mean 6.6667 · periodicity coefficient 0.9650",
                  "Not distinguishable from random placement: P = 0.97",
                  "Mean step in the photograph: 6.7 px, spread 2.4 px",
              }));
}

// Saved before Start: the chain and its steps, but no values or reading yet.
TEST(PictureCaption, BeforeStartHasNoValuesOrReading)
{
    ChainResults results = measured();
    results.values.reset();
    results.reading.reset();
    const std::vector<std::string> lines = picture_caption(results, true, "2026-12-16");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Mean step in the photograph: 6.7 px, spread 2.4 px");
    // Without points there are no steps either, so just the first line is left, with a count of 0.
    results.photo_points.clear();
    EXPECT_EQ(picture_caption(results, false, "d"), std::vector<std::string>{"pics/flower.jpg · d · точек: 0"});
}

TEST(PictureCaption, NamesWhoMeasured)
{
    ChainResults results = measured();
    // The student's name goes between the picture and the date. When it is empty, as in the tests
    // above, its separator goes too.
    results.student = "Анна";
    EXPECT_EQ(picture_caption(results, false, "16.12.2026").front(), "pics/flower.jpg · Анна · 16.12.2026 · точек: 4");
}

TEST(PictureCaption, AScaleAddsTheStepsInItsUnit)
{
    ChainResults results = measured();
    // The scale is photograph pixels per unit, so lengths are divided by it: 6.67 / 2 = 3.3 mm and
    // 2.36 / 2 = 1.2 mm.
    results.scale = PhotoScale{2.0, LengthUnit::mm};
    EXPECT_EQ(picture_caption(results, false, "d").back(),
              "Средний шаг на снимке: 6,7 пикс., разброс 2,4 пикс. В мм: шаг 3,3, разброс 1,2");
    results.scale = PhotoScale{20.0, LengthUnit::cm};
    EXPECT_EQ(picture_caption(results, true, "d").back(),
              "Mean step in the photograph: 6.7 px, spread 2.4 px. In cm: step 0.3, spread 0.1");
}

}  // namespace
}  // namespace vantrel
