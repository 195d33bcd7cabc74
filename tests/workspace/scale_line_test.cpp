// "Set scale": a line drawn over something of known length gives the
// photograph's pixels a length in the world, and the steps read in it.

#include <gtest/gtest.h>

#include <string>

#include "measurement/photo_scale.h"
#include "test_support.h"
#include "workspace/chain_results.h"
#include "workspace/guide_line.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

// pics/flower.jpg here is 64 x 36 drawn at 1280 x 720: twenty canvas pixels
// to one of the photograph. From (100, 100) to (500, 400) is 20 x 15, so 25
// photograph pixels.
void draw_line(WorkspaceRig& rig)
{
    rig.workspace.left_press(100, 100);
    rig.workspace.pointer_drag(300, 250);
    rig.workspace.pointer_drag(500, 400);
    rig.workspace.left_release(500, 400);
}

TEST(ScaleLine, ALineOfKnownLengthSetsThePhotographsScale)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.click(100, 100);
    rig.click(130, 140);
    rig.click(190, 220);  // steps of 2.5 and 5 photograph pixels
    const std::size_t items = rig.workspace.canvas().size();
    rig.workspace.begin_scale_line();
    EXPECT_EQ(guide_step(rig.workspace), GuideStep::scale_line);
    rig.ui.next_length = KnownLength{5.0, LengthUnit::mm};
    rig.workspace.left_press(100, 100);
    rig.workspace.pointer_drag(500, 400);
    EXPECT_EQ(rig.workspace.canvas().size(), items + 1) << "the line is drawn while it is dragged";
    rig.workspace.left_release(500, 400);
    EXPECT_EQ(rig.workspace.canvas().size(), items) << "the line goes once it is measured";
    ASSERT_EQ(rig.ui.asked_lines.size(), 1u);
    EXPECT_NEAR(rig.ui.asked_lines[0], 25.0, 1e-9);
    EXPECT_EQ(rig.workspace.chain().size(), 3u) << "drawing the line adds no point";
    EXPECT_EQ(rig.workspace.photo_scale(), (PhotoScale{5.0, LengthUnit::mm}));
    EXPECT_FALSE(rig.workspace.scale_line().waiting());
    EXPECT_NE(guide_step(rig.workspace), GuideStep::scale_line);

    const ChainResults results = chain_results(rig.workspace);
    EXPECT_EQ(results.scale, rig.workspace.photo_scale());
    const std::string text = results_text(results, false);
    EXPECT_NE(text.find("Средний шаг на снимке (мм)\t0.7500\n"), std::string::npos) << text;

    // The next click adds a point again.
    rig.click(300, 300);
    EXPECT_EQ(rig.workspace.chain().size(), 4u);
}

TEST(ScaleLine, AfterStartTheGuideGivesTheStepsInTheUnit)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.workspace.speed_wrap(1000);
    for (int x : {100, 180, 250, 340, 400, 520, 590})
        rig.click(x, 300 + x % 7);
    rig.workspace.begin_scale_line();
    rig.ui.next_length = KnownLength{2.5, LengthUnit::cm};
    draw_line(rig);
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    rig.workspace.tick();
    ASSERT_TRUE(rig.workspace.results().reading());
    EXPECT_NE(guide_message(rig.workspace, false).detail.find(". В см: шаг "), std::string::npos)
        << guide_message(rig.workspace, false).detail;
    EXPECT_NE(guide_message(rig.workspace, true).detail.find(". In cm: step "), std::string::npos);
}

TEST(ScaleLine, NothingIsSetForACancelATooShortLineOrAnotherPicture)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    // Cancelled: asked, nothing set.
    rig.workspace.begin_scale_line();
    draw_line(rig);
    EXPECT_EQ(rig.ui.asked_lines.size(), 1u);
    EXPECT_FALSE(rig.workspace.photo_scale());
    // Too short (under ten photograph pixels): told so, not asked.
    rig.workspace.begin_scale_line();
    rig.workspace.left_press(100, 100);
    rig.workspace.left_release(260, 100);  // 8 photograph pixels
    EXPECT_EQ(rig.ui.asked_lines.size(), 1u);
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_NE(rig.ui.errors[0].find("слишком короткая"), std::string::npos);
    EXPECT_FALSE(rig.workspace.photo_scale());
    // Asking again before drawing gives up.
    rig.workspace.begin_scale_line();
    rig.workspace.begin_scale_line();
    EXPECT_FALSE(rig.workspace.scale_line().waiting());
    rig.click(50, 50);
    EXPECT_EQ(rig.workspace.chain().size(), 1u);

    // Set, then another picture: the scale was that photograph's.
    rig.ui.next_length = KnownLength{10.0, LengthUnit::mm};
    rig.workspace.begin_scale_line();
    draw_line(rig);
    ASSERT_TRUE(rig.workspace.photo_scale());
    rig.workspace.image_next(1);
    rig.ticks_until_idle();
    EXPECT_FALSE(rig.workspace.photo_scale());
    rig.workspace.image_next(-1);
    rig.ticks_until_idle();
    EXPECT_TRUE(rig.workspace.photo_scale()) << "back on the picture it was set on";
}

// While the chain moves there is no line to draw; a line being drawn goes
// with a reset.
TEST(ScaleLine, NotWhileTheChainMovesAndGoneWithAReset)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.click(100, 100);
    rig.click(300, 120);
    rig.workspace.start_btn_wrap();
    rig.workspace.tick();
    ASSERT_TRUE(rig.workspace.animation().animation_state());
    rig.workspace.begin_scale_line();
    EXPECT_FALSE(rig.workspace.scale_line().waiting());
    rig.ticks_until_idle();

    rig.workspace.begin_scale_line();
    rig.workspace.left_press(100, 100);
    rig.workspace.pointer_drag(400, 300);
    ASSERT_TRUE(rig.workspace.scale_line().drawing());
    rig.workspace.clear_chain();
    EXPECT_FALSE(rig.workspace.scale_line().waiting());
    EXPECT_EQ(rig.workspace.canvas().size(), 1u) << "only the picture is left";
}

}  // namespace
}  // namespace vantrel
