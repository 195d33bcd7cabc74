/*
 * Drives the demonstration tick by tick through a WorkspaceRig with a settable clock, and checks
 * the chain it builds, its pace, and what an interruption leaves for the next run. After
 * demo_start the run advances in tick(): an opening reset, then a leg to each preset point in turn
 * with a timed pause on arrival. demo_counter stays at 1 after an interruption, and the next run
 * then skips the reset and adds to the chain it finds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"
#include "workspace/chain.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

// A workspace the user has entered, so the preset points fit the canvas.
struct EnteredRig : WorkspaceRig {
    EnteredRig(int width, int height) : WorkspaceRig(width, height)
    {
        // Set before the tick, so that this very tick already sees the workspace as entered; a
        // test below reads demo_points straight after construction.
        session.costil = 1;
        workspace.tick();
    }
};

TEST(Demonstration, PlacesTheFifteenPresetPointsOnA1280By720Canvas)
{
    ScratchDataDir data;
    EnteredRig rig(1280, 720);
    rig.click(5, 5);  // cleared by the opening reset
    rig.workspace.demo_start();
    rig.workspace.demo_start();  // a second press starts no second run
    rig.workspace.tick();
    const WorkspaceState& s = rig.workspace.state();
    EXPECT_TRUE(s.points.empty());
    EXPECT_EQ(s.demo_counter, 1);
    EXPECT_EQ(rig.ui.start_text, "Заново");

    rig.workspace.tick();  // first movement: default picture, cursor at the centre
    ASSERT_TRUE(s.demo_obj);
    // The id is kept for the lookup after the run, when demo_obj is already empty.
    const ItemId cursor_id = *s.demo_obj;
    const CanvasItem* cursor = rig.workspace.canvas().find(cursor_id);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->picture->width, 90);
    EXPECT_EQ(cursor->picture->height, 90);
    EXPECT_EQ(rig.ui.name_label, "pics/flower.jpg");

    // One leg of 200 ticks and 14 of 40 make about 760, plus the pauses; 5000 is only a bound for
    // a run that never ends.
    const int ticks = rig.ticks_until_idle();
    EXPECT_LT(ticks, 5000);
    ASSERT_EQ(s.points.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_LT(dist(s.points[i].x, s.points[i].y, kDemoPresetPoints[i].x, kDemoPresetPoints[i].y),
                  1.0)
            << "point " << i;
    }
    EXPECT_EQ(s.lengths.size(), 14u);
    EXPECT_EQ(s.demo_counter, 0);
    EXPECT_TRUE(s.allow_add);
    EXPECT_EQ(rig.ui.start_text, "Старт");
    // The cursor is gone; only the picture and the chain remain.
    EXPECT_FALSE(s.demo_obj);
    EXPECT_EQ(rig.workspace.canvas().find(cursor_id), nullptr);
    EXPECT_EQ(rig.workspace.canvas().count(ItemKind::picture), 1u);

    // Then Start straightens the demonstration's chain.
    rig.workspace.start_btn_wrap();
    EXPECT_TRUE(s.animation_state);
}

TEST(Demonstration, LegsTake200TicksThen40AndPauseWithoutBlocking)
{
    ScratchDataDir data;
    EnteredRig rig(1280, 720);
    const WorkspaceState& s = rig.workspace.state();
    rig.workspace.demo_start();
    rig.workspace.tick();  // opening reset
    int ticks = 0;
    // The test does not move the clock here, so the leg is measured in ticks alone; the cap of
    // 1000 ends the loop if no point is ever placed.
    while (s.points.empty() && ticks < 1000) {
        rig.workspace.tick();
        ++ticks;
    }
    // Either count passes, as a sum of fractional steps can come within reach of the point one
    // tick early.
    EXPECT_TRUE(ticks == 200 || ticks == 199) << ticks;

    // The pause: ticks keep running, the cursor stays put for 0.1 s.
    const PointF at_arrival = *s.demo_point;
    // 50 ms lies inside the 0.1 s pause; the further 60 ms below make 110 ms and let the next leg
    // begin.
    rig.clock.now += std::chrono::milliseconds(50);
    rig.workspace.tick();
    EXPECT_EQ(*s.demo_point, at_arrival);
    rig.clock.now += std::chrono::milliseconds(60);
    int leg = 0;
    while (s.points.size() == 1 && leg < 1000) {
        rig.workspace.tick();
        ++leg;
    }
    EXPECT_TRUE(leg == 40 || leg == 39) << leg;
}

TEST(Demonstration, AnInterruptedRunResumesOnTheNewChainFromTheCentre)
{
    ScratchDataDir data;
    EnteredRig rig(1280, 720);
    const WorkspaceState& s = rig.workspace.state();
    rig.workspace.demo_start();
    // The first point takes about 200 ticks, so 300 stop the run with a point placed and others
    // still to come.
    rig.run_ticks(300);
    ASSERT_TRUE(s.demo_state);
    ASSERT_FALSE(s.points.empty());
    const PictureHandle cursor = s.cursor;

    rig.workspace.start_btn_wrap();  // reads "Заново": resets
    EXPECT_FALSE(s.demo_state);
    EXPECT_EQ(s.demo_counter, 1);
    EXPECT_EQ(rig.ui.start_text, "Старт");
    rig.click(20, 20);
    rig.click(60, 20);

    rig.workspace.demo_start();
    rig.workspace.tick();  // no opening reset: it moves at once
    // An opening reset would have removed the two clicked points.
    EXPECT_EQ(s.points.size(), 2u);
    ASSERT_TRUE(s.demo_point);
    // One tick covers 1/200 of the way from the centre, x 640, to the first preset point, x 73:
    // 640 - 2.835 = 637.165.
    EXPECT_NEAR(s.demo_point->x, 640 + (73 - 640) / 200.0, 1e-9);
    rig.ticks_until_idle();
    // The 2 clicked points and the 15 preset ones.
    EXPECT_EQ(s.points.size(), 17u);
    EXPECT_EQ(s.cursor, cursor);  // decoded once for the whole process
}

TEST(Demonstration, PresetPointsFollowTheCanvasOfTheFirstEntry)
{
    ScratchDataDir data;
    EnteredRig rig(640, 360);
    const WorkspaceState& s = rig.workspace.state();
    // Both sides are half of 1280 by 720, so the preset points are halved too: x 73 becomes 36.5.
    EXPECT_EQ(s.demo_points.front(), (PointF{36.5, 191}));
    EXPECT_EQ(s.demo_points.back(), (PointF{623.5, 239}));
    rig.workspace.demo_start();
    rig.ticks_until_idle();
    ASSERT_EQ(s.points.size(), 15u);
    EXPECT_LT(dist(s.points.back().x, s.points.back().y, 623.5, 239), 1.0);
}

TEST(Demonstration, AMissingCursorCallsTheRunOffAndKeepsTheChain)
{
    ScratchDataDir data;
    // Removed before the rig exists, so the workspace cannot have read it earlier.
    std::filesystem::remove("cursor.png");
    EnteredRig rig(1280, 720);
    rig.click(100, 100);
    rig.click(200, 150);
    rig.workspace.demo_start();
    rig.run_ticks(5);
    const WorkspaceState& s = rig.workspace.state();
    EXPECT_FALSE(s.demo_state);
    // The run must be called off without its opening reset, or the two clicked points would be
    // lost.
    EXPECT_EQ(s.points.size(), 2u);
    EXPECT_TRUE(s.allow_add);
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_NE(rig.ui.errors.front().find("cursor.png"), std::string::npos);

    // The tick goes on: the chain can still be straightened.
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.run_ticks(2);
    EXPECT_FALSE(s.animation_state);
    EXPECT_TRUE(s.lengths_rescaled);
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
    const WorkspaceState& s = rig.workspace.state();
    EXPECT_FALSE(s.animation_state);
    EXPECT_TRUE(s.points.empty());
    rig.ticks_until_idle();
    // 15 and not 17: the two clicked points went with the reset.
    EXPECT_EQ(s.points.size(), 15u);
}

}  // namespace
}  // namespace vantrel
