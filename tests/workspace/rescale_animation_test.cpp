#include <gtest/gtest.h>

#include <cmath>

#include "measurement/straightening.h"
#include "test_support.h"
#include "measurement/distance.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

struct LayoutCase {
    int width, height;
    std::vector<double> lengths;
    std::vector<double> rescaled;
    std::vector<long long> xs;
    BandRect band;
};

class TargetLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TargetLayout, RescalesAndPlacesThePointsOnTheBand)
{
    const LayoutCase c = GetParam();
    const auto rescaled = rescale_lengths(c.lengths, scale_factor(c.lengths, c.width));
    EXPECT_EQ(rescaled, c.rescaled);
    EXPECT_EQ(target_xs(rescaled, c.width), c.xs);
    const BandRect band = band_rect(c.width, c.height);
    EXPECT_EQ((std::vector<double>{band.x1, band.y1, band.x2, band.y2}),
              (std::vector<double>{c.band.x1, c.band.y1, c.band.x2, c.band.y2}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetLayout,
    ::testing::ValuesIn(std::vector<LayoutCase>{
        // 800 / 60 = 13.33...: 133.3 -> 133, 266.7 -> 267, 400 -> 400.
        {1000, 600, {10, 20, 30}, {133, 267, 400}, {100, 233, 500, 900}, {80, 280, 920, 320}},
        // Two points: one length of 0.8 W.
        {1280, 720, {57.3}, {1024}, {128, 1152}, {108, 340, 1172, 380}},
        // Odd sizes truncate: 0.1 W = 99.9 -> 99, 0.9 W + 20 = 919.1 -> 919.
        {999, 101, {1, 1}, {400, 400}, {99, 499, 899}, {79, 30, 919, 70}},
        // Truncation goes towards zero left of the canvas: -4.5 -> -4.
        {155, 40, {3, 1}, {93, 31}, {15, 108, 139}, {-4, 0, 159, 40}},
        // One point: no lengths, the point goes to trunc(0.1 W).
        {640, 480, {}, {}, {64}, {44, 220, 596, 260}},
        // Coincident points: no scale, all on the band's start.
        {640, 480, {0, 0}, {0, 0}, {64, 64, 64}, {44, 220, 596, 260}},
    }));

TEST(RescaleLengths, RoundsHalfwayToEven)
{
    EXPECT_EQ(rescale_lengths({12.5, 13.5, 0.5, 1.5, 2.5, 2.4999}, 1.0),
              (std::vector<double>{12, 14, 0, 2, 2, 2}));
}

// Clicks whose trips to the band are all longer than 501 pixels, so every
// point needs the full number of frames.
void click_long_trips(WorkspaceRig& rig)
{
    rig.click(1200, 700);
    rig.click(100, 10);
}

int frames_until_done(WorkspaceRig& rig)
{
    int frames = 0;
    while (rig.workspace.animation().animation_state() && frames < 10000) {
        rig.workspace.tick();
        ++frames;
    }
    return frames;
}

TEST(RescaleAnimation, FrameCountFollowsTheSlider)
{
    ScratchDataDir data;
    for (const auto& [slider, frames] : std::vector<std::pair<int, int>>{{1000, 1}, {500, 501}, {750, 251}}) {
        WorkspaceRig rig;
        click_long_trips(rig);
        rig.workspace.speed_wrap(slider);
        rig.workspace.start_btn_wrap();
        EXPECT_EQ(frames_until_done(rig), frames) << "slider " << slider;
    }
}

TEST(RescaleAnimation, SliderMovedDuringAnAnimationKeepsItsSpeed)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    click_long_trips(rig);
    rig.workspace.speed_wrap(500);
    rig.workspace.start_btn_wrap();
    rig.run_ticks(3);
    rig.workspace.speed_wrap(1000);
    EXPECT_EQ(frames_until_done(rig), 498);
    EXPECT_EQ(rig.workspace.animation().smoothness(), 1);
}

TEST(RescaleAnimation, EndsOnTheBandWithResultsInTheSameTick)
{
    ScratchDataDir data;
    WorkspaceRig rig(1000, 600);
    rig.click(100, 100);
    rig.click(110, 100);  // 10
    rig.click(110, 120);  // 20
    rig.click(140, 120);  // 30
    rig.workspace.speed_wrap(900);
    rig.workspace.start_btn_wrap();
    rig.workspace.tick();
    const Workspace& s = rig.workspace;
    EXPECT_EQ(rig.ui.start_text, "Заново");
    EXPECT_EQ(s.chain().lengths(), (std::vector<double>{133, 267, 400}));
    const int values_before = rig.ui.values_shown;
    rig.ticks_until_idle();
    EXPECT_FALSE(s.results().calculation_state());  // shown in the tick the animation ended
    EXPECT_GT(rig.ui.values_shown, values_before);

    const std::vector<double> xs{100, 233, 500, 900};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const PointF at = s.animation().check_copy()->at(i);
        EXPECT_LT(dist(at.x, at.y, xs[i], 300), 1.0) << i;
        // The marker has moved with it; the ghost has stayed where it was clicked.
        const CanvasItem* marker = rig.workspace.canvas().find(s.chain().point_obj()[i]);
        EXPECT_NEAR((marker->x1 + marker->x2) / 2, at.x, 1e-6);
        const CanvasItem* ghost = rig.workspace.canvas().find(s.chain().ghost_point_obj()[i]);
        EXPECT_EQ((ghost->x1 + ghost->x2) / 2, s.chain().points()[i].x);
    }
    // One band, lines of the last frame only, each above the markers it joins.
    EXPECT_EQ(rig.workspace.canvas().count(ItemKind::rectangle), 1u);
    EXPECT_EQ(s.chain().line_obj().size(), 3u);
    EXPECT_EQ(rig.workspace.canvas().count(ItemKind::line), 6u);
    const auto& items = rig.workspace.canvas().items();
    EXPECT_EQ(items.back().id, s.chain().line_obj().back());
    EXPECT_EQ(std::prev(items.end(), 2)->id, s.chain().point_obj().back());
    EXPECT_FALSE(s.allow_add());
    EXPECT_EQ(rig.ui.start_text, "Заново");
    // 13.3, 26.7 and 40.0 in tens of pixels.
    EXPECT_EQ(rig.ui.variance, "  118.8156");
    EXPECT_EQ(rig.ui.mean, "   26.6667");
    EXPECT_EQ(rig.ui.coef, "    0.8329");
}

// Whether the frames change the chain's items where they lie or raise and
// draw them anew, every frame leaves the own markers and lines on top of the
// stack in drawing order (marker 0, marker 1, line 0, marker 2, line 1, ...),
// each marker on its point's current place and each line between the current
// places; also after something was put on the canvas between two frames.
TEST(RescaleAnimation, EveryFrameLeavesTheChainOnTopInDrawingOrder)
{
    ScratchDataDir data;
    WorkspaceRig rig(1000, 600);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{100, 100}, {180, 400}, {260, 90}, {300, 500}, {620, 200}})
        rig.click(x, y);
    rig.workspace.speed_wrap(980);  // 21 frames
    rig.workspace.start_btn_wrap();
    CanvasModel& canvas = rig.workspace.canvas();
    const Workspace& s = rig.workspace;
    int frames = 0;
    while (s.animation().animation_state() && frames < 100) {
        if (frames == 4 || frames == 9 || frames == 10)
            canvas.create_rectangle(0, 0, 5, 5, color_from_name("white"), color_from_name("black"));
        rig.workspace.tick();
        ++frames;

        const std::vector<ItemId>& markers = s.chain().point_obj();
        const std::vector<ItemId>& lines = s.chain().line_obj();
        const std::vector<PointF>& current = *s.animation().check_copy();
        ASSERT_EQ(markers.size(), 5u);
        ASSERT_EQ(lines.size(), 4u);
        std::vector<ItemId> expected{markers[0]};
        for (std::size_t i = 1; i < markers.size(); ++i) {
            expected.push_back(markers[i]);
            expected.push_back(lines[i - 1]);
        }
        std::vector<ItemId> top;
        for (auto it = std::prev(canvas.items().end(), static_cast<std::ptrdiff_t>(expected.size()));
             it != canvas.items().end(); ++it)
            top.push_back(it->id);
        EXPECT_EQ(top, expected) << "frame " << frames;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const CanvasItem* marker = canvas.find(markers[i]);
            EXPECT_NEAR((marker->x1 + marker->x2) / 2, current[i].x, 1e-6) << "frame " << frames << ", point " << i;
            EXPECT_NEAR((marker->y1 + marker->y2) / 2, current[i].y, 1e-6) << "frame " << frames << ", point " << i;
            if (i > 0) {
                const CanvasItem* line = canvas.find(lines[i - 1]);
                EXPECT_EQ((std::vector<double>{line->x1, line->y1, line->x2, line->y2}),
                          (std::vector<double>{current[i - 1].x, current[i - 1].y, current[i].x, current[i].y}))
                    << "frame " << frames << ", line " << i - 1;
                EXPECT_EQ(line->outline, color_from_name("#9400d4"));
            }
        }
    }
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(canvas.count(ItemKind::line), 8u);  // the ghost's four and the last frame's four
}

TEST(RescaleAnimation, StartWithoutPointsDoesNothing)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.workspace.start_btn_wrap();
    rig.run_ticks(2);
    EXPECT_FALSE(rig.workspace.animation().animation_state());
    EXPECT_TRUE(rig.workspace.allow_add());
    EXPECT_EQ(rig.workspace.canvas().size(), 1u);
}

TEST(RescaleAnimation, StartDuringADemonstrationResets)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.workspace.demo_start();
    rig.run_ticks(30);
    ASSERT_TRUE(rig.workspace.demonstration().demo_state());
    rig.workspace.start_btn_wrap();
    EXPECT_FALSE(rig.workspace.demonstration().demo_state());
    EXPECT_FALSE(rig.workspace.animation().animation_state());
    EXPECT_EQ(rig.ui.start_text, "Старт");
    EXPECT_EQ(rig.workspace.canvas().size(), 1u);
}

struct EdgeChainCase {
    std::vector<std::pair<int, int>> clicks;
    std::string variance, mean, coef;
};

class EdgeChains : public ::testing::TestWithParam<EdgeChainCase> {};

TEST_P(EdgeChains, FinishWithDefinedValues)
{
    ScratchDataDir data;
    WorkspaceRig rig(1280, 720);
    for (const auto& [x, y] : GetParam().clicks)
        rig.click(x, y);
    rig.workspace.speed_wrap(990);
    rig.workspace.start_btn_wrap();
    EXPECT_LT(rig.ticks_until_idle(100), 100);
    rig.workspace.tick();
    EXPECT_EQ(rig.ui.variance, GetParam().variance);
    EXPECT_EQ(rig.ui.mean, GetParam().mean);
    EXPECT_EQ(rig.ui.coef, GetParam().coef);
    // Everything ends at the band's start or further right, on its middle line.
    const Workspace& s = rig.workspace;
    EXPECT_LT(dist(s.animation().check_copy()->front().x, s.animation().check_copy()->front().y, 128, 360), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeChains,
    ::testing::ValuesIn(std::vector<EdgeChainCase>{
        {{{500, 500}}, "       nan", "       nan", "       nan"},                  // one point
        {{{50, 50}, {50, 50}, {50, 50}}, "    0.0000", "    0.0000", "       nan"},  // all at one pixel
        {{{10, 10}, {400, 500}}, "    0.0000", "  102.4000", "    1.0000"},          // two points
    }));

}  // namespace
}  // namespace vantrel
