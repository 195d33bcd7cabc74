/*
 * Pins down the exact Russian and English texts that put the canvas, the histogram, the value
 * boxes and the picture label into words. Two tables drive the point counts and the histogram
 * bins, with each row checked in both languages, while the other tests call a text function
 * directly. Small helpers build the histogram rows, so a row states only its range and its filled
 * bins. Where a function takes a language flag, false gives Russian and true English.
 */
#include <gtest/gtest.h>

#include "measurement/histogram_plan.h"
#include "workspace/access_texts.h"

namespace vantrel {
namespace {

struct CountCase {
    std::size_t points;
    const char* russian;
    const char* english;
};

class PointCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(PointCounts, TakeTheWordFormTheNumberAsks)
{
    const CountCase c = GetParam();
    EXPECT_EQ(count_of_points(c.points, false), c.russian);
    EXPECT_EQ(count_of_points(c.points, true), c.english);
}

// Russian goes by the last digit except in the teens: 21 and 1001 take the form of 1, and 22 that
// of 2, but 11, 12, 14, 111 and 112 take the form of 5. English has one singular, 1, so 21 is "21
// points".
INSTANTIATE_TEST_SUITE_P(
    Numbers, PointCounts,
    ::testing::Values(CountCase{0, "0 точек", "0 points"}, CountCase{1, "1 точка", "1 point"},
                      CountCase{2, "2 точки", "2 points"}, CountCase{4, "4 точки", "4 points"},
                      CountCase{5, "5 точек", "5 points"}, CountCase{11, "11 точек", "11 points"},
                      CountCase{12, "12 точек", "12 points"}, CountCase{14, "14 точек", "14 points"},
                      CountCase{21, "21 точка", "21 points"}, CountCase{22, "22 точки", "22 points"},
                      CountCase{111, "111 точек", "111 points"}, CountCase{112, "112 точек", "112 points"},
                      CountCase{1001, "1001 точка", "1001 points"}));

TEST(AccessTexts, CanvasSaysWhatItIsAndWhatIsOnIt)
{
    EXPECT_EQ(canvas_name(false), "Снимок для разметки точек");
    EXPECT_EQ(canvas_name(true), "Picture for marking points");
    EXPECT_EQ(canvas_description("pics/flower.jpg", 4, 29, {320, 240}, false),
              "pics/flower.jpg; 4 точки; масштаб 29 %; перекрестие 320, 240");
    EXPECT_EQ(canvas_description("pics/flower.jpg", 1, 300, {0, 7}, true),
              "pics/flower.jpg; 1 point; zoom 300 %; crosshair 0, 7");
}

HistogramPlan plan_with(std::vector<double> edges, std::vector<int> counts)
{
    HistogramPlan plan;
    plan.edges = std::move(edges);
    plan.counts = std::move(counts);
    return plan;
}

struct BinsCase {
    const char* what;
    HistogramPlan plan;
    const char* russian;
    const char* english;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of the
// raw bytes of the struct.
void PrintTo(const BinsCase& c, std::ostream* out)
{
    *out << c.what;
}

class HistogramDescription : public ::testing::TestWithParam<BinsCase> {};

TEST_P(HistogramDescription, ListOnlyTheBinsThatHoldLengths)
{
    const BinsCase c = GetParam();
    EXPECT_EQ(histogram_description(c.plan, false), c.russian);
    EXPECT_EQ(histogram_description(c.plan, true), c.english);
}

// There is one edge more than there are bins, because bin i lies between edges i and i + 1.
std::vector<double> even_edges(double low, double high)
{
    std::vector<double> edges;
    for (int i = 0; i <= kHistogramBins; ++i)
        edges.push_back(low + (high - low) * i / kHistogramBins);
    return edges;
}

// Bins not named stay at zero, and at() throws on an index outside the plan instead of writing
// past the vector.
std::vector<int> counts_at(std::initializer_list<std::pair<int, int>> bins)
{
    std::vector<int> counts(kHistogramBins, 0);
    for (auto [bin, count] : bins)
        counts.at(static_cast<std::size_t>(bin)) = count;
    return counts;
}

// Twenty bins over 20 to 120 are 5 wide, so bin 6 is 50–55. Over 20 to 57 they are 1.85 wide, and
// bin 1, from 21.85 to 23.7, reads 22–24.
INSTANTIATE_TEST_SUITE_P(
    Plans, HistogramDescription,
    ::testing::Values(
        BinsCase{"no lengths", plan_with(even_edges(0, 1), counts_at({})), "нет отрезков", "no segments"},
        BinsCase{"a plan with no bins", plan_with({}, {}), "нет отрезков", "no segments"},
        BinsCase{"whole-number bins, low to high",
                 plan_with(even_edges(20, 120), counts_at({{0, 1}, {6, 2}, {19, 3}})),
                 "20–25: 1, 50–55: 2, 115–120: 3", "20–25: 1, 50–55: 2, 115–120: 3"},
        BinsCase{"bins wider than a pixel are rounded to whole numbers",
                 plan_with(even_edges(20, 57), counts_at({{0, 2}, {1, 1}})), "20–22: 2, 22–24: 1",
                 "20–22: 2, 22–24: 1"},
        BinsCase{"narrower bins keep one decimal",
                 plan_with(even_edges(10, 16), counts_at({{1, 1}, {19, 4}})), "10.3–10.6: 1, 15.7–16: 4",
                 "10.3–10.6: 1, 15.7–16: 4"},
        BinsCase{"equal lengths: one bin a twentieth of a pixel wide",
                 plan_with(even_edges(56.5, 57.5), counts_at({{10, 14}})), "57–57.05: 14",
                 "57–57.05: 14"}));

// The padding in front of a value is dropped, and an empty value leaves the caption with no space
// after it.
TEST(AccessTexts, ValueBoxesAreReadWithTheirCaption)
{
    EXPECT_EQ(labelled_value("Дисперсия", "    5.9839"), "Дисперсия 5.9839");
    EXPECT_EQ(labelled_value("Mean", "       nan"), "Mean nan");
    EXPECT_EQ(labelled_value("Среднее", "0"), "Среднее 0");
    EXPECT_EQ(labelled_value("Среднее", ""), "Среднее");
}

TEST(AccessTexts, PictureLabelSaysItNamesThePicture)
{
    EXPECT_EQ(picture_label_name("pics/flower.jpg", false), "Изображение: pics/flower.jpg");
    EXPECT_EQ(picture_label_name("/home/ученик/лист.png", true), "Picture: /home/ученик/лист.png");
}

TEST(AccessTexts, HistogramTitleInBothLanguages)
{
    EXPECT_STREQ(histogram_title(false), "Распределение длин");
    EXPECT_STREQ(histogram_title(true), "Length distribution");
}

}  // namespace
}  // namespace vantrel
