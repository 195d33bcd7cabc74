#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "test_support.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

TEST(Tick, FirstTickShowsFormattedZerosAndAsksForAMaximisedWindow)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    EXPECT_EQ(rig.ui.variance, "    0.0000");
    EXPECT_EQ(rig.ui.mean, "    0.0000");
    EXPECT_EQ(rig.ui.coef, "    0.0000");
    EXPECT_EQ(rig.ui.maximise_requests, 1);
    EXPECT_EQ(rig.ui.charts_shown, 1);
}

TEST(Tick, MaximisesAfterResizesOnlyBeforeTheFirstEntry)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.workspace.tick();  // the resize in the rig asked for a recalculation
    const int before = rig.ui.maximise_requests;
    const int charts = rig.ui.charts_shown;
    rig.run_ticks(5);
    // Idle ticks recalculate nothing.
    EXPECT_EQ(rig.ui.maximise_requests, before);
    EXPECT_EQ(rig.ui.charts_shown, charts);

    rig.workspace.resize_image(800, 500);
    rig.workspace.tick();
    EXPECT_EQ(rig.ui.maximise_requests, before + 1);

    rig.session.costil = 1;
    rig.workspace.tick();
    rig.workspace.resize_image(700, 400);
    rig.workspace.tick();
    EXPECT_EQ(rig.ui.maximise_requests, before + 1);
}

// The preset points are not rescaled here any more: each demonstration maps
// them onto the picture as it is shown then.
TEST(Tick, FirstEntryReloadsTheDefaultPictureOnceAndKeepsThePresets)
{
    ScratchDataDir data;
    WorkspaceRig rig(640, 360);
    const Workspace& s = rig.workspace;
    rig.session.costil = 1;
    rig.workspace.tick();
    EXPECT_EQ(rig.session.costil, 2);
    EXPECT_EQ(s.demonstration().demo_points()[0], kDemoPresetPoints[0]);
    EXPECT_EQ(s.picture().img()->width, 640);
    EXPECT_EQ(s.picture().img()->height, 360);
    EXPECT_EQ(s.picture().img_name(), "pics/flower.jpg");
    const PictureHandle loaded = s.picture().img();
    rig.run_ticks(3);
    EXPECT_EQ(s.picture().img(), loaded);
    EXPECT_EQ(s.demonstration().demo_points()[0], kDemoPresetPoints[0]);
}

TEST(Tick, AFailingFirstEntryIsReportedAndTheLoopGoesOn)
{
    ScratchDataDir data;
    WorkspaceRig rig(640, 360);
    std::filesystem::remove("pics/flower.jpg");
    rig.session.costil = 1;
    ::testing::internal::CaptureStderr();
    rig.workspace.tick();
    rig.workspace.tick();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("pics/flower.jpg"), std::string::npos);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);  // once, not every tick
    EXPECT_EQ(rig.session.costil, 2);

    rig.click(10, 10);
    rig.click(100, 10);
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.run_ticks(2);
    EXPECT_EQ(rig.ui.mean, "   51.2000");
}

// The page may let the tick rest while the workspace is out of sight only
// when no tick can change anything by itself: each stage of a run says it
// has work until the reading is out.
TEST(Tick, HasWorkUntilTheReadingIsOutAndThenRests)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    Workspace& s = rig.workspace;
    rig.session.costil = 1;
    EXPECT_TRUE(s.has_pending_work());  // the first entry's set-up
    EXPECT_TRUE(s.tick());
    EXPECT_FALSE(s.has_pending_work());
    EXPECT_FALSE(s.tick());

    for (const auto& [x, y] : {std::pair{100, 300}, {220, 320}, {340, 280}, {460, 330}, {580, 300}})
        rig.click(x, y);
    EXPECT_FALSE(s.has_pending_work());  // clicks are shown by their own handlers
    s.speed_wrap(1000);
    s.start_btn_wrap();
    int ticks = 0;
    while (s.has_pending_work() && ticks < 1000) {
        EXPECT_TRUE(s.tick());
        rig.clock.now += std::chrono::milliseconds(10);
        ++ticks;
    }
    ASSERT_LT(ticks, 1000);
    EXPECT_TRUE(rig.ui.reading.has_value());  // the last tick with work showed the reading
    EXPECT_FALSE(s.tick());

    // So has a demonstration, from its first tick to its last.
    s.demo_start();
    ASSERT_TRUE(s.demonstration().demo_state());
    EXPECT_TRUE(s.has_pending_work());
}

}  // namespace
}  // namespace vantrel
