#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "test_support.h"
#include "measurement/distance.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::EnteredRig;

TEST(Demonstration, PlacesTheFifteenPresetPointsOnA1280By720Canvas)
{
    ScratchDataDir data;
    EnteredRig rig(1280, 720);
    rig.click(5, 5);  // cleared by the opening reset
    rig.workspace.demo_start();
    rig.workspace.demo_start();  // a second press starts no second run
    rig.workspace.tick();
    const Workspace& s = rig.workspace;
    EXPECT_TRUE(s.chain().points().empty());
    EXPECT_EQ(s.demonstration().demo_counter(), 1);
    EXPECT_EQ(rig.ui.start_text, "Заново");

    rig.workspace.tick();  // first movement: default picture, cursor at the centre
    ASSERT_TRUE(s.demonstration().demo_obj());
    const ItemId cursor_id = *s.demonstration().demo_obj();
    const CanvasItem* cursor = rig.workspace.canvas().find(cursor_id);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->picture->width, 90);
    EXPECT_EQ(cursor->picture->height, 90);
    EXPECT_EQ(rig.ui.name_label, "pics/flower.jpg");

    const int ticks = rig.ticks_until_idle();
    EXPECT_LT(ticks, 5000);
    ASSERT_EQ(s.chain().points().size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_LT(dist(s.chain().points()[i].x, s.chain().points()[i].y, kDemoPresetPoints[i].x, kDemoPresetPoints[i].y),
                  1.0)
            << "point " << i;
    }
    EXPECT_EQ(s.chain().lengths().size(), 14u);
    EXPECT_EQ(s.demonstration().demo_counter(), 0);
    EXPECT_TRUE(s.allow_add());
    EXPECT_EQ(rig.ui.start_text, "Старт");
    // The cursor is gone; only the picture and the chain remain.
    EXPECT_FALSE(s.demonstration().demo_obj());
    EXPECT_EQ(rig.workspace.canvas().find(cursor_id), nullptr);
    EXPECT_EQ(rig.workspace.canvas().count(ItemKind::picture), 1u);

    // Then Start straightens the demonstration's chain.
    rig.workspace.start_btn_wrap();
    EXPECT_TRUE(s.animation().animation_state());
}

TEST(Demonstration, LegsTake200TicksThen40AndPauseWithoutBlocking)
{
    ScratchDataDir data;
    EnteredRig rig(1280, 720);
    const Workspace& s = rig.workspace;
    rig.workspace.demo_start();
    rig.workspace.tick();  // opening reset
    int ticks = 0;
    while (s.chain().points().empty() && ticks < 1000) {
        rig.workspace.tick();
        ++ticks;
    }
    EXPECT_TRUE(ticks == 200 || ticks == 199) << ticks;

    // The pause: ticks keep running, the cursor stays put for 0.1 s.
    const PointF at_arrival = *s.demonstration().demo_point();
    rig.clock.now += std::chrono::milliseconds(50);
    rig.workspace.tick();
    EXPECT_EQ(*s.demonstration().demo_point(), at_arrival);
    rig.clock.now += std::chrono::milliseconds(60);
    int leg = 0;
    while (s.chain().points().size() == 1 && leg < 1000) {
        rig.workspace.tick();
        ++leg;
    }
    EXPECT_TRUE(leg == 40 || leg == 39) << leg;
}

// A run interrupted by a reset, then asked for again, places its fifteen
// points on an empty chain: what was clicked meanwhile is a step of the
// history, not the start of the demonstration's chain.
TEST(Demonstration, AnInterruptedRunStartsAfreshFromTheCentre)
{
    ScratchDataDir data;
    EnteredRig rig(1280, 720);
    const Workspace& s = rig.workspace;
    rig.workspace.demo_start();
    rig.run_ticks(300);
    ASSERT_TRUE(s.demonstration().demo_state());
    ASSERT_FALSE(s.chain().points().empty());
    const PictureHandle cursor = s.demonstration().cursor();

    rig.workspace.start_btn_wrap();  // reads "Заново": resets
    EXPECT_FALSE(s.demonstration().demo_state());
    EXPECT_EQ(s.demonstration().demo_counter(), 1);
    EXPECT_EQ(rig.ui.start_text, "Старт");
    rig.click(20, 20);
    rig.click(60, 20);
    const std::vector<PointF> clicked = s.chain().points();

    rig.workspace.demo_start();
    rig.workspace.tick();  // no second opening reset: the cursor moves at once
    EXPECT_TRUE(s.chain().points().empty());
    ASSERT_TRUE(s.demonstration().demo_point());
    EXPECT_NEAR(s.demonstration().demo_point()->x, 640 + (73 - 640) / 200.0, 1e-9);
    rig.ticks_until_idle();
    EXPECT_EQ(s.chain().points().size(), 15u);
    EXPECT_EQ(s.demonstration().cursor(), cursor);  // decoded once for the whole process
    ASSERT_TRUE(rig.workspace.undo());
    EXPECT_EQ(s.chain().points(), clicked);
}

// The presets are positions on the default picture shown in a 1280 x 720
// area; on any canvas each lands on the same spot of the picture as shown,
// which keeps its proportions (flower.jpg here is 64 x 36, 16:9 as well).
struct DemoCanvas {
    int width, height;
    int left, top, shown_width, shown_height;  // the picture as drawn
};

class DemonstrationOnCanvas : public ::testing::TestWithParam<DemoCanvas> {};

TEST_P(DemonstrationOnCanvas, PresetPointsLandOnThePictureAsShown)
{
    const DemoCanvas c = GetParam();
    ScratchDataDir data;
    EnteredRig rig(c.width, c.height);
    const Workspace& s = rig.workspace;
    rig.workspace.demo_start();
    rig.ticks_until_idle();
    ASSERT_EQ(s.chain().points().size(), 15u);
    // The table itself is never rewritten.
    EXPECT_TRUE(std::equal(s.demonstration().demo_points().begin(), s.demonstration().demo_points().end(), kDemoPresetPoints.begin()));
    for (std::size_t i = 0; i < 15; ++i) {
        // The same fraction of the drawn picture as of the 1280 x 720 area,
        // counted between pixel edges.
        const double x = c.left + (kDemoPresetPoints[i].x + 0.5) / 1280 * c.shown_width - 0.5;
        const double y = c.top + (kDemoPresetPoints[i].y + 0.5) / 720 * c.shown_height - 0.5;
        EXPECT_NEAR(s.chain().points()[i].x, x, 1e-6) << "point " << i;
        EXPECT_NEAR(s.chain().points()[i].y, y, 1e-6) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvases, DemonstrationOnCanvas,
                         ::testing::ValuesIn(std::vector<DemoCanvas>{
                             {1280, 720, 0, 0, 1280, 720},
                             {640, 360, 0, 0, 640, 360},
                             {400, 700, 0, 237, 400, 225},   // tall: bands above and below
                             {1500, 500, 305, 0, 889, 500},  // wide: bands left and right
                         }));

TEST(Demonstration, AMissingCursorCallsTheRunOffAndKeepsTheChain)
{
    ScratchDataDir data;
    std::filesystem::remove("cursor.png");
    EnteredRig rig(1280, 720);
    rig.click(100, 100);
    rig.click(200, 150);
    rig.workspace.demo_start();
    rig.run_ticks(5);
    const Workspace& s = rig.workspace;
    EXPECT_FALSE(s.demonstration().demo_state());
    EXPECT_EQ(s.chain().points().size(), 2u);
    EXPECT_TRUE(s.allow_add());
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_NE(rig.ui.errors.front().find("cursor.png"), std::string::npos);

    // The tick goes on: the chain can still be straightened.
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.run_ticks(2);
    EXPECT_FALSE(s.animation().animation_state());
    EXPECT_TRUE(s.chain().lengths_rescaled());
}

TEST(Demonstration, StartedDuringAnAnimationResetsFirst)
{
    ScratchDataDir data;
    EnteredRig rig(1280, 720);
    rig.click(100, 100);
    rig.click(300, 100);
    rig.workspace.start_btn_wrap();
    rig.run_ticks(3);
    rig.workspace.demo_start();
    rig.workspace.tick();
    const Workspace& s = rig.workspace;
    EXPECT_FALSE(s.animation().animation_state());
    EXPECT_TRUE(s.chain().points().empty());
    rig.ticks_until_idle();
    EXPECT_EQ(s.chain().points().size(), 15u);
}

}  // namespace
}  // namespace vantrel
