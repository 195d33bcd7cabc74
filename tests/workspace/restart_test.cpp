/*
 * Checks that a reset brings a used workspace back to an empty chain on the current picture, while
 * settings and progress that outlive a reset stay as they were. Each test drives a WorkspaceRig
 * into a busy state with clicks, slider moves and ticks, asserts that this state was really
 * reached, resets, and hands the rig to expect_reset(). One test resets through the start button,
 * which does so while an animation runs.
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
    // Slider 1000 makes the animation one frame long.
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    // The reading comes one tick after the values, so without this tick it would not be there to
    // be cleared.
    rig.workspace.tick();
}

// The label is a parameter because the start button's idle text follows the session's language.
void expect_reset(const WorkspaceRig& rig, const std::string& idle_text)
{
    const Workspace& s = rig.workspace;
    EXPECT_TRUE(s.allow_add());
    EXPECT_EQ(rig.ui.start_text, idle_text);
    EXPECT_TRUE(s.chain().points().empty());
    EXPECT_TRUE(s.chain().point_obj().empty());
    EXPECT_TRUE(s.chain().ghost_point_obj().empty());
    EXPECT_TRUE(s.chain().line_obj().empty());
    EXPECT_TRUE(s.chain().ghost_line_obj().empty());
    EXPECT_TRUE(s.chain().lengths().empty());
    EXPECT_FALSE(s.chain().points_fixed());
    EXPECT_FALSE(s.chain().lengths_rescaled());
    EXPECT_TRUE(s.results().calculation_state());
    EXPECT_FALSE(s.animation().animation_state());
    // Joined with ||, so the check fails if even one of the four still holds data.
    EXPECT_FALSE(s.animation().check_copy() || s.animation().shifts() || s.animation().coords_x() || s.animation().new_coords());
    EXPECT_EQ(s.results().std(), 0.0);
    EXPECT_EQ(s.results().mean(), 0.0);
    EXPECT_EQ(s.results().coef(), 0.0);
    EXPECT_FALSE(s.demonstration().demo_ind() || s.demonstration().demo_shift() || s.demonstration().demo_point());
    EXPECT_FALSE(s.demonstration().demo_state());
    // Only the current picture is left on the canvas, at (0, 0).
    ASSERT_EQ(rig.workspace.canvas().size(), 1u);
    // Reached only with exactly one item left: the ASSERT above leaves this helper otherwise, and
    // front() needs an item.
    const CanvasItem& picture = rig.workspace.canvas().items().front();
    EXPECT_EQ(picture.kind, ItemKind::picture);
    EXPECT_EQ(picture.picture, s.picture().img());
    EXPECT_EQ(picture.x1, 0.0);
    EXPECT_EQ(picture.y1, 0.0);
}

TEST(Restart, ClearsEverythingAfterAnAnimationAndIsIdempotent)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    run_an_animation(rig);
    // Without these two conditions the checks below could pass on a workspace that had nothing to
    // clear.
    ASSERT_FALSE(rig.workspace.allow_add());
    ASSERT_GT(rig.workspace.results().mean(), 0.0);

    rig.workspace.restart();
    expect_reset(rig, "Старт");
    const std::size_t items_once = rig.workspace.canvas().size();
    rig.workspace.restart();
    expect_reset(rig, "Старт");
    EXPECT_EQ(rig.workspace.canvas().size(), items_once);

    // The next tick shows an empty histogram and zeros.
    rig.workspace.tick();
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
    const Workspace& s = rig.workspace;
    // A demonstration past its opening reset.
    rig.workspace.demo_start();
    rig.workspace.tick();
    ASSERT_EQ(s.demonstration().demo_counter(), 1);
    rig.workspace.speed_wrap(600);
    const auto names = s.catalogue().img_names();
    const int counter = s.catalogue().counter();
    const auto demo_points = s.demonstration().demo_points();
    // Started again with no tick before the reset, so the counter must still read 1 afterwards.
    rig.workspace.demo_start();
    rig.workspace.restart();

    expect_reset(rig, "Start");
    EXPECT_EQ(s.demonstration().demo_counter(), 1);
    // Smoothness is 1001 minus the slider: 1001 - 600 = 401.
    EXPECT_EQ(s.animation().smoothness(), 401);
    EXPECT_EQ(s.catalogue().img_names(), names);
    EXPECT_EQ(s.catalogue().counter(), counter);
    EXPECT_EQ(s.demonstration().demo_points(), demo_points);
    EXPECT_EQ(rig.session.english, 1);
}

TEST(Restart, DuringAnAnimationStopsItAtOnce)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.click(100, 100);
    rig.click(400, 300);
    // Up to 501 frames, and the second point has about 750 pixels to go, so five ticks end well
    // inside the animation.
    rig.workspace.speed_wrap(500);
    rig.workspace.start_btn_wrap();
    rig.run_ticks(5);
    ASSERT_TRUE(rig.workspace.animation().animation_state());
    rig.workspace.start_btn_wrap();  // reads "Заново" now: resets
    expect_reset(rig, "Старт");
    // Further ticks must not draw anything of the stopped animation.
    rig.run_ticks(3);
    EXPECT_EQ(rig.workspace.canvas().size(), 1u);
}

}  // namespace
}  // namespace vantrel
