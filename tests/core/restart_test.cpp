/*
 * Puts a workspace through clicks, button presses and ticks, then checks that a restart returns
 * its state, button text and canvas to idle. One helper dirties the workspace and another compares
 * it with the idle condition, so the tests differ mainly in when the restart comes: after an
 * animation, after a demo start, or mid-run. Each test declares the scratch directory before the
 * rig, so the directory is destroyed last.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

// Fills every field restart() must clear, as a finished animation leaves them.
void run_an_animation(WorkspaceRig& rig)
{
    rig.click(100, 100);
    rig.click(300, 200);
    rig.click(500, 100);
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    rig.workspace.tick();
}

// The caller passes the button text because it follows the session language: "Start" once english
// is 1, "Старт" in the tests that leave it alone.
void expect_reset(const WorkspaceRig& rig, const std::string& idle_text)
{
    const WorkspaceState& s = rig.workspace.state();
    EXPECT_TRUE(s.allow_add);
    EXPECT_EQ(rig.ui.start_text, idle_text);
    EXPECT_TRUE(s.points.empty());
    EXPECT_TRUE(s.point_obj.empty());
    EXPECT_TRUE(s.ghost_point_obj.empty());
    EXPECT_TRUE(s.line_obj.empty());
    EXPECT_TRUE(s.ghost_line_obj.empty());
    EXPECT_TRUE(s.lengths.empty());
    EXPECT_FALSE(s.points_fixed);
    EXPECT_FALSE(s.lengths_rescaled);
    EXPECT_TRUE(s.calculation_state);
    EXPECT_FALSE(s.animation_state);
    EXPECT_FALSE(s.check_copy || s.shifts || s.coords_x || s.new_coords);
    EXPECT_EQ(s.std, 0.0);
    EXPECT_EQ(s.mean, 0.0);
    EXPECT_EQ(s.coef, 0.0);
    EXPECT_FALSE(s.demo_ind || s.demo_shift || s.demo_point);
    EXPECT_FALSE(s.demo_state);
    // Only the current picture is left on the canvas, at (0, 0).
    ASSERT_EQ(rig.workspace.canvas().size(), 1u);
    // front() needs the size check above. A failed ASSERT leaves only this helper, so the calling
    // test still runs on.
    const CanvasItem& picture = rig.workspace.canvas().items().front();
    EXPECT_EQ(picture.kind, ItemKind::picture);
    EXPECT_EQ(picture.picture, s.img);
    EXPECT_EQ(picture.x1, 0.0);
    EXPECT_EQ(picture.y1, 0.0);
}

TEST(Restart, ClearsEverythingAfterAnAnimationAndIsIdempotent)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    run_an_animation(rig);
    // Proves the run really changed the state; otherwise the reset checks could pass on an
    // untouched workspace.
    ASSERT_FALSE(rig.workspace.state().allow_add);
    ASSERT_GT(rig.workspace.state().mean, 0.0);

    rig.workspace.restart();
    expect_reset(rig, "Старт");
    const std::size_t items_once = rig.workspace.canvas().size();
    rig.workspace.restart();
    expect_reset(rig, "Старт");
    EXPECT_EQ(rig.workspace.canvas().size(), items_once);

    // The next tick shows an empty histogram and zeros.
    rig.workspace.tick();
    // Four decimals, padded with spaces to ten characters.
    EXPECT_EQ(rig.ui.variance, "    0.0000");
    EXPECT_EQ(rig.ui.mean, "    0.0000");
    EXPECT_EQ(rig.ui.coef, "    0.0000");
    EXPECT_EQ(rig.ui.last_plan.counts, std::vector<int>(20, 0));
}

TEST(Restart, KeepsWhatOutlivesAReset)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.session.english = 1;
    auto& s = rig.workspace.state();
    s.demo_counter = 1;
    rig.workspace.speed_wrap(600);
    // Copied by value, since s refers to the live state and would otherwise be compared with
    // itself.
    const auto names = s.img_names;
    const int counter = s.counter;
    const auto demo_points = s.demo_points;
    rig.workspace.demo_start();
    rig.workspace.restart();

    expect_reset(rig, "Start");
    EXPECT_EQ(s.demo_counter, 1);
    EXPECT_EQ(s.smoothness, 401);
    EXPECT_EQ(s.img_names, names);
    EXPECT_EQ(s.counter, counter);
    EXPECT_EQ(s.demo_points, demo_points);
    EXPECT_EQ(rig.session.english, 1);
}

TEST(Restart, DuringAnAnimationStopsItAtOnce)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.click(100, 100);
    rig.click(400, 300);
    rig.workspace.speed_wrap(500);
    rig.workspace.start_btn_wrap();
    rig.run_ticks(5);
    // The run must still be going after five ticks, or the next press would not test an
    // interruption.
    ASSERT_TRUE(rig.workspace.state().animation_state);
    rig.workspace.start_btn_wrap();  // reads "Заново" now: resets
    expect_reset(rig, "Старт");
    // Later ticks must not draw leftovers of the stopped run.
    rig.run_ticks(3);
    EXPECT_EQ(rig.workspace.canvas().size(), 1u);
}

}  // namespace
}  // namespace vantrel
