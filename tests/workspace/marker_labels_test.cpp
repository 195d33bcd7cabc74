// The labels beside the chain's markers: numbers in chain order, and a
// marker that holds several points says which and how many.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "workspace/marker_labels.h"
#include "workspace/shared_markers.h"

namespace vantrel {
namespace {

constexpr PointF A{100, 100};
constexpr PointF B{300, 100};
constexpr PointF C{300, 300};
constexpr PointF D{100, 300};
constexpr PointF E{200, 200};

struct LabelCase {
    const char* name;
    std::vector<PointF> points;
    bool numbered;
    std::vector<MarkerLabel> labels;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const MarkerLabel& l, std::ostream* out)
{
    *out << "(" << l.anchor.x << ", " << l.anchor.y << ") \"" << l.text << "\"";
}

class MarkerLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MarkerLabels, NameEachMarkersPoints)
{
    EXPECT_EQ(marker_labels(GetParam().points, GetParam().numbered), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, MarkerLabels,
    ::testing::Values(
        LabelCase{"empty", {}, true, {}},
        LabelCase{"numbered", {A, B, C}, true, {{A, "1"}, {B, "2"}, {C, "3"}}},
        LabelCase{"unnumbered_distinct", {A, B, C}, false, {}},
        // Clicked three times on B: one marker, its points follow one another.
        LabelCase{"repeated_in_a_row", {A, B, B, B, C}, true, {{A, "1"}, {B, "2–4 ×3"}, {C, "5"}}},
        LabelCase{"repeated_in_a_row_unnumbered", {A, B, B, B, C}, false, {{B, "×3"}}},
        LabelCase{"pair", {A, A}, true, {{A, "1–2 ×2"}}},
        // The chain comes back to A: labelled once, where it was first placed.
        LabelCase{"returning", {A, B, A}, true, {{A, "1, 3 ×2"}, {B, "2"}}},
        LabelCase{"returning_unnumbered", {A, B, A}, false, {{A, "×2"}}},
        LabelCase{"runs_mixed", {A, A, A, B, A}, true, {{A, "1–3, 5 ×4"}, {B, "4"}}},
        // Past three runs the numbers end in an ellipsis; the count stays whole.
        LabelCase{"many_returns", {A, B, A, C, A, D, A, E, A}, true,
                  {{A, "1, 3, 5, … ×5"}, {B, "2"}, {C, "4"}, {D, "6"}, {E, "8"}}},
        LabelCase{"three_runs_in_full", {A, B, A, C, A}, true, {{A, "1, 3, 5 ×3"}, {B, "2"}, {C, "4"}}},
        // Within half a pixel is the same marker, wherever the grid's cells
        // part; further apart is not.
        LabelCase{"within_half_a_pixel", {{10, 10}, {10.3, 10.3}}, true, {{{10, 10}, "1–2 ×2"}}},
        LabelCase{"across_a_cell_edge", {{9.99, 0}, {10.01, 0}}, false, {{{9.99, 0}, "×2"}}},
        LabelCase{"across_zero", {{-0.2, -0.1}, {0.2, 0.1}}, false, {{{-0.2, -0.1}, "×2"}}},
        LabelCase{"just_apart", {{10, 10}, {10.6, 10}}, true, {{{10, 10}, "1"}, {{10.6, 10}, "2"}}},
        // Each within half a pixel of the next: one marker, labelled at the first.
        LabelCase{"drifting", {{0, 0}, {0.4, 0}, {0.8, 0}, {1.2, 0}}, false, {{{0, 0}, "×4"}}},
        // A later point can join two markers into one.
        LabelCase{"joined_later", {{0, 0}, B, {0.9, 0}, {0.45, 0}}, true,
                  {{{0, 0}, "1, 3–4 ×3"}, {B, "2"}}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// A chain of 1000 points a pixel apart, down one column as a vertical vein
// would give: every point is a marker of its own, numbered in chain order.
TEST(MarkerLabelsOfLongChains, ThousandPointsThousandLabels)
{
    std::vector<PointF> points;
    for (int i = 0; i < 1000; ++i)
        points.push_back({250.0, 5.0 + i});
    const std::vector<MarkerLabel> labels = marker_labels(points, true);
    ASSERT_EQ(labels.size(), points.size());
    std::set<std::pair<double, double>> anchors;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].anchor, points[i]);
        EXPECT_EQ(labels[i].text, std::to_string(i + 1));
        anchors.insert({labels[i].anchor.x, labels[i].anchor.y});
    }
    EXPECT_EQ(anchors.size(), points.size());
    EXPECT_TRUE(marker_labels(points, false).empty());
}

TEST(MarkerLabelsOfLongChains, ThousandClicksOnOneSpot)
{
    const std::vector<PointF> points(1000, C);
    EXPECT_EQ(marker_labels(points, true), (std::vector<MarkerLabel>{{C, "1–1000 ×1000"}}));
}

// A star: every other point comes back to the hub, the rest on a circle.
TEST(MarkerLabelsOfLongChains, HubVisitedFiveHundredTimes)
{
    std::vector<PointF> points;
    for (int i = 0; i < 500; ++i) {
        points.push_back(E);
        points.push_back({E.x + 150.0 * std::cos(i * 0.0125), E.y + 150.0 * std::sin(i * 0.0125)});
    }
    const std::vector<std::vector<std::size_t>> markers = shared_markers(points);
    ASSERT_EQ(markers.size(), 501u);
    ASSERT_EQ(markers.front().size(), 500u);
    for (std::size_t k = 0; k < 500; ++k)
        EXPECT_EQ(markers.front()[k], 2 * k);
    const std::vector<MarkerLabel> labels = marker_labels(points, true);
    ASSERT_EQ(labels.size(), 501u);
    EXPECT_EQ(labels.front().text, "1, 3, 5, … ×500");
    EXPECT_EQ(labels.back().text, "1000");
}

}  // namespace
}  // namespace vantrel
