/*
 * Plays sequences of user actions on a workspace and checks that undo and redo bring back the
 * right chain, with its markers, lines and displayed values. In the table, each row's Steps go
 * through perform one by one, and chain_consistent compares chain and canvas after each step while
 * the points aren't fixed. The separate tests follow what a list of points can't show: value
 * boxes, the demonstration, resizing, a new picture and colours. Start only sets an animation
 * going, so ticks must run before its results are read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "chain_check.h"
#include "test_support.h"

namespace vantrel {
namespace {

using testing::chain_consistent;
using testing::ScratchDataDir;
using testing::WorkspaceRig;

// One user action in a sequence of edits.
struct Step {
    enum Kind { click, remove, move, clear, undo, redo, start, press_start, restart } kind;
    // What these hold depends on the kind: a click has x and y in a and b, a removal its index in
    // a, and a move its index in a with x and y in b and c. The other kinds leave them at zero.
    int a = 0, b = 0, c = 0;
};
Step Click(int x, int y) { return {Step::click, x, y}; }
Step Delete(int index) { return {Step::remove, index}; }
Step Move(int index, int x, int y) { return {Step::move, index, x, y}; }
Step Clear() { return {Step::clear}; }
Step Undo() { return {Step::undo}; }
Step Redo() { return {Step::redo}; }
Step StartAndFinish() { return {Step::start}; }
Step PressStart() { return {Step::press_start}; }  // no frame has run yet
Step Restart() { return {Step::restart}; }

// Return values are dropped on purpose: an action the workspace refuses shows in the table as a
// chain that stays the same. Indices must not be negative, since the cast to size_t would turn -1
// into a huge index.
void perform(WorkspaceRig& rig, const Step& step)
{
    Workspace& w = rig.workspace;
    switch (step.kind) {
    case Step::click: w.add_point(step.a, step.b); break;
    case Step::remove: w.delete_point(static_cast<std::size_t>(step.a)); break;
    case Step::move: w.move_point(static_cast<std::size_t>(step.a), step.b, step.c); break;
    case Step::clear: w.clear_chain(); break;
    case Step::undo: w.undo(); break;
    case Step::redo: w.redo(); break;
    case Step::start:
        // Unlike press_start, this runs the animation to its end, so the next step meets a
        // finished chain instead of one about to move.
        w.start_btn_wrap();
        rig.ticks_until_idle();
        break;
    case Step::press_start: w.start_btn_wrap(); break;
    case Step::restart: w.restart(); break;
    }
}

struct EditCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<PointF> chain;  // the points left, in order
    // Rows leave this out unless they end with Start still in force, as the last two do.
    bool editable = true;       // whether the chain can still be edited
};

// Names the row in failure messages, where GoogleTest would otherwise print the bytes of the
// struct.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditSequence : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditSequence, LeavesTheChain)
{
    // Declared before the rig and therefore destroyed after it, so the scratch directory object
    // outlives the workspace.
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.workspace.speed_wrap(1000);
    const EditCase& c = GetParam();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        perform(rig, c.steps[i]);
        // Skipped once Start has fixed the points. Checking after each step, not just at the end,
        // shows which action broke the chain, and ASSERT stops there because later steps would
        // only repeat the failure.
        if (!rig.workspace.chain().points_fixed())
            ASSERT_TRUE(chain_consistent(rig.workspace)) << "after step " << i;
    }
    EXPECT_EQ(rig.workspace.chain().points(), c.chain);
    EXPECT_EQ(rig.workspace.can_edit(), c.editable);
}

// The first four are the places the rows click on, in that order. E is reached only by a move, so
// finding it in a chain shows that the move took effect.
const PointF A{100, 100}, B{200, 150}, C{300, 100}, D{400, 200}, E{250, 300};

// Undo takes back one action at a time, Clear and Restart included. In undo_through_a_clear the
// three undos give an empty chain, then A and B, then A alone. Clear or Restart after Start is
// still a single undo away from the chain as clicked. In restart_of_an_empty_chain_is_no_step the
// Restart records nothing, so the one undo takes back the Clear before it and A returns. The
// lambda names each test after its row, so row names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditSequence,
    ::testing::Values(
        EditCase{"undo_add", {Click(100, 100), Click(200, 150), Click(300, 100), Undo()}, {A, B}},
        EditCase{"undo_everything_then_redo_everything",
                 {Click(100, 100), Click(200, 150), Click(300, 100), Undo(), Undo(), Undo(), Redo(), Redo(),
                  Redo()},
                 {A, B, C}},
        EditCase{"undo_with_nothing_left", {Click(100, 100), Undo(), Undo(), Redo(), Redo()}, {A}},
        EditCase{"a_new_edit_drops_the_redo_steps",
                 {Click(100, 100), Click(200, 150), Click(300, 100), Undo(), Click(400, 200), Redo()},
                 {A, B, D}},
        EditCase{"delete_middle", {Click(100, 100), Click(200, 150), Click(300, 100), Click(400, 200), Delete(1)},
                 {A, C, D}},
        EditCase{"delete_first", {Click(100, 100), Click(200, 150), Click(300, 100), Delete(0)}, {B, C}},
        EditCase{"delete_last", {Click(100, 100), Click(200, 150), Click(300, 100), Delete(2)}, {A, B}},
        EditCase{"delete_the_only_point", {Click(100, 100), Delete(0)}, {}},
        EditCase{"delete_past_the_end_does_nothing", {Click(100, 100), Delete(1), Undo()}, {}},
        EditCase{"undo_delete_middle",
                 {Click(100, 100), Click(200, 150), Click(300, 100), Click(400, 200), Delete(1), Undo()},
                 {A, B, C, D}},
        EditCase{"undo_delete_first", {Click(100, 100), Click(200, 150), Click(300, 100), Delete(0), Undo()},
                 {A, B, C}},
        EditCase{"undo_delete_last", {Click(100, 100), Click(200, 150), Delete(1), Undo()}, {A, B}},
        EditCase{"redo_delete", {Click(100, 100), Click(200, 150), Click(300, 100), Delete(1), Undo(), Redo()},
                 {A, C}},
        EditCase{"move", {Click(100, 100), Click(200, 150), Click(300, 100), Move(1, 250, 300)}, {A, E, C}},
        EditCase{"move_first_and_last", {Click(100, 100), Click(200, 150), Move(0, 300, 100), Move(1, 400, 200)},
                 {C, D}},
        EditCase{"undo_move", {Click(100, 100), Click(200, 150), Click(300, 100), Move(1, 250, 300), Undo()},
                 {A, B, C}},
        EditCase{"redo_move",
                 {Click(100, 100), Click(200, 150), Click(300, 100), Move(1, 250, 300), Undo(), Redo()},
                 {A, E, C}},
        EditCase{"undo_clear", {Click(100, 100), Click(200, 150), Click(300, 100), Clear(), Undo()}, {A, B, C}},
        EditCase{"redo_clear", {Click(100, 100), Click(200, 150), Clear(), Undo(), Redo()}, {}},
        EditCase{"undo_through_a_clear",
                 {Click(100, 100), Click(200, 150), Clear(), Click(300, 100), Undo(), Undo(), Undo()},
                 {A}},
        EditCase{"mixed_then_all_undone",
                 {Click(100, 100), Click(200, 150), Click(300, 100), Click(400, 200), Delete(0),
                  Move(1, 250, 300), Clear(), Click(100, 100), Undo(), Undo(), Undo(), Undo()},
                 {A, B, C, D}},
        EditCase{"mixed_undone_and_redone",
                 {Click(100, 100), Click(200, 150), Click(300, 100), Click(400, 200), Delete(0),
                  Move(1, 250, 300), Undo(), Undo(), Redo(), Redo()},
                 {B, E, D}},
        EditCase{"undo_start", {Click(100, 100), Click(200, 150), Click(300, 100), StartAndFinish(), Undo()},
                 {A, B, C}},
        EditCase{"edit_after_undoing_start",
                 {Click(100, 100), Click(200, 150), Click(300, 100), StartAndFinish(), Undo(), Delete(1)},
                 {A, C}},
        EditCase{"undo_start_then_earlier_edits",
                 {Click(100, 100), Click(200, 150), Click(300, 100), StartAndFinish(), Undo(), Undo(), Undo()},
                 {A}},
        EditCase{"clear_after_start_is_undone_to_the_chain_before_start",
                 {Click(100, 100), Click(200, 150), StartAndFinish(), Clear(), Undo()},
                 {A, B}},
        EditCase{"clear_before_the_first_frame_is_undone",
                 {Click(100, 100), Click(200, 150), PressStart(), Clear(), Undo()},
                 {A, B}},
        EditCase{"restart_is_undone", {Click(100, 100), Click(200, 150), Restart(), Undo()}, {A, B}},
        EditCase{"restart_undone_and_redone", {Click(100, 100), Click(200, 150), Restart(), Undo(), Redo()}, {}},
        EditCase{"undo_through_a_restart",
                 {Click(100, 100), Click(200, 150), Restart(), Click(300, 100), Undo(), Undo(), Undo()},
                 {A}},
        EditCase{"restart_after_start_is_undone_to_the_chain_before_start",
                 {Click(100, 100), Click(200, 150), StartAndFinish(), Restart(), Undo()},
                 {A, B}},
        EditCase{"restart_during_the_animation_is_undone",
                 {Click(100, 100), Click(200, 150), PressStart(), Restart(), Undo()},
                 {A, B}},
        EditCase{"restart_of_an_empty_chain_is_no_step",
                 {Click(100, 100), Clear(), Restart(), Undo()},
                 {A}},
        EditCase{"clicks_right_after_start_are_refused",
                 {Click(100, 100), Click(200, 150), PressStart(), Click(300, 100), Click(400, 200)},
                 {A, B},
                 false},
        EditCase{"edits_are_refused_after_start",
                 {Click(100, 100), Click(200, 150), StartAndFinish(), Delete(0), Move(1, 300, 100)},
                 {A, B},
                 false}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(EditHistory, SamePixelClicksStillGiveZeroLengthsAfterUndoAndRedo)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    // Press and release on one spot take the mouse's path into the workspace, not the direct
    // add_point used by the table.
    for (int i = 0; i < 3; ++i)
        rig.workspace.left_press(640, 360), rig.workspace.left_release(640, 360);
    const Workspace& s = rig.workspace;
    ASSERT_EQ(s.chain().points().size(), 3u);
    rig.workspace.undo();
    rig.workspace.redo();
    // Exact zeros: the redone point must return to the very same coordinates, as the smallest
    // rounding would give a length above zero.
    EXPECT_EQ(s.chain().lengths(), (std::vector<double>{0.0, 0.0}));
    EXPECT_TRUE(chain_consistent(rig.workspace));
}

TEST(EditHistory, UndoingStartBringsBackTheEditableWorkspace)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    auto& w = rig.workspace;
    w.speed_wrap(990);  // eleven frames
    rig.click(100, 400);
    rig.click(300, 420);
    rig.click(700, 380);
    // Copies, taken before Start, so that the chain after the undo is compared with what was
    // clicked.
    const std::vector<PointF> clicked = w.chain().points();
    const std::vector<double> lengths = w.chain().lengths();
    const std::size_t items = w.canvas().size();

    // Nothing while the animation runs.
    w.start_btn_wrap();
    // One tick puts the animation under way, and the assert below makes sure the two refusals are
    // tested in that state.
    w.tick();
    ASSERT_TRUE(w.animation().animation_state());
    EXPECT_FALSE(w.undo());
    EXPECT_FALSE(w.redo());
    rig.ticks_until_idle();
    w.tick();
    // These three confirm that Start left its mark on the value box, the button and the canvas.
    // Without them the checks after the undo could pass with nothing to restore.
    ASSERT_NE(rig.ui.mean, "    0.0000");
    ASSERT_EQ(rig.ui.start_text, "Заново");
    ASSERT_EQ(w.canvas().count(ItemKind::rectangle), 1u);

    // Remembered so that the undo can be seen to show the charts again. The check asks for more,
    // not for exactly one more.
    const int charts = rig.ui.charts_shown;
    ASSERT_TRUE(w.undo());
    const Workspace& s = w;
    EXPECT_EQ(s.chain().points(), clicked);
    EXPECT_EQ(s.chain().lengths(), lengths);
    EXPECT_TRUE(chain_consistent(w));
    EXPECT_EQ(w.canvas().size(), items);  // picture, markers and lines; no band
    EXPECT_EQ(w.canvas().count(ItemKind::rectangle), 0u);
    EXPECT_EQ(rig.ui.start_text, "Старт");
    EXPECT_EQ(rig.ui.variance, "    0.0000");
    EXPECT_EQ(rig.ui.mean, "    0.0000");
    EXPECT_EQ(rig.ui.coef, "    0.0000");
    EXPECT_GT(rig.ui.charts_shown, charts);
    // Adding up the counts accepts a plan with no bins as well as one whose bins are all zero.
    int bars = 0;
    for (int count : rig.ui.last_plan.counts)
        bars += count;
    EXPECT_EQ(bars, 0);  // the histogram is empty
    EXPECT_TRUE(s.allow_add() && !s.chain().points_fixed() && !s.chain().lengths_rescaled() && !s.results().calculation_state());
    EXPECT_FALSE(s.animation().check_copy() || s.animation().shifts() || s.animation().coords_x() || s.animation().new_coords());
    // The next ticks leave it so, and points can be added again.
    rig.run_ticks(3);
    EXPECT_EQ(rig.ui.mean, "    0.0000");
    rig.click(900, 400);
    EXPECT_EQ(s.chain().points().size(), 4u);

    // Started again, the same chain gives the same values as the first time.
    w.undo();
    // The undo above took back the point at (900, 400), so Start works on the three points clicked
    // at first.
    w.start_btn_wrap();
    rig.ticks_until_idle();
    w.tick();
    // Copied out now, because undoing Start puts the box back to zero.
    const std::string mean = rig.ui.mean;
    w.undo();
    w.redo();  // a redone Start straightens the chain again
    // Redoing Start replays the animation and doesn't jump to its end, so ticks have to run again
    // before the mean is read.
    EXPECT_TRUE(s.animation().animation_state());
    rig.ticks_until_idle();
    w.tick();
    EXPECT_EQ(rig.ui.mean, mean);
    EXPECT_EQ(rig.ui.start_text, "Заново");
}

TEST(EditHistory, NothingDuringADemonstration)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    auto& w = rig.workspace;
    rig.click(100, 100);
    rig.click(200, 100);
    // Leaves one point in the chain and one step that could be redone, so the demonstration has
    // both a chain to save and a redo step to drop.
    w.undo();
    w.demo_start();
    EXPECT_FALSE(w.undo());
    EXPECT_FALSE(w.redo());
    EXPECT_FALSE(w.delete_point(0));
    rig.ticks_until_idle();
    // The opening reset was a step: the chain clicked before comes back,
    // and the step undone before it can no longer be redone.
    ASSERT_EQ(w.chain().points().size(), 15u);
    EXPECT_FALSE(w.redo());
    // A single undo goes back past all fifteen demonstration points to the one clicked before, so
    // they are no steps of their own.
    ASSERT_TRUE(w.undo());
    EXPECT_EQ(w.chain().points(), (std::vector<PointF>{{100, 100}}));
    EXPECT_TRUE(chain_consistent(w));
    // Passes as long as no two redos in a row succeed: the demonstration's reset may be redone,
    // but the click at (200, 100) must not come back behind it.
    EXPECT_FALSE(w.redo() && w.redo());
}

TEST(EditHistory, StepsFollowThePictureWhenTheCanvasChangesSize)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    auto& w = rig.workspace;
    rig.click(100, 100);
    rig.click(300, 200);
    rig.click(500, 100);
    // Recorded at full size and undone at half size: the point must return to its place on the
    // picture, not to its old canvas coordinates.
    w.delete_point(1);
    w.resize_image(640, 360);  // the picture is drawn at half its size
    ASSERT_TRUE(w.undo());
    EXPECT_TRUE(chain_consistent(w));
    const PointF back = w.chain().points()[1];
    EXPECT_NEAR(back.x, 149.75, 1e-9);  // (300 + 0.5) / 2 - 0.5
    EXPECT_NEAR(back.y, 99.75, 1e-9);
    w.resize_image(1280, 720);
    // With the deletion already undone, the chain has three points. Two undos take back the third
    // and second clicks, and the redo returns the second, leaving (100, 100) and (300, 200).
    w.undo();
    w.undo();
    w.redo();
    EXPECT_TRUE(chain_consistent(w));
    // Compared exactly, so going to half size and back must not leave any rounding in the
    // coordinates.
    EXPECT_EQ(w.chain().points(), (std::vector<PointF>{{100, 100}, {300, 200}}));
}

TEST(EditHistory, ANewPictureUnderTheChainEndsTheHistory)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.click(100, 100);
    rig.workspace.load_img(std::string("pics/leaves.png"));  // the chain stays on a new picture
    EXPECT_EQ(rig.workspace.chain().points().size(), 1u);
    // The click would normally be one step to take back. The false result shows that the load
    // dropped it, while the point itself stays.
    EXPECT_FALSE(rig.workspace.undo());
}

TEST(EditHistory, DemonstrationPointsKeepTheirColoursThroughEdits)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    auto& w = rig.workspace;
    // Three demonstration points and one clicked point give the chain two colours, so a point
    // restored with the wrong one shows up.
    w.add_demo(100, 100);
    w.add_demo(200, 100);
    w.add_demo(300, 100);
    rig.click(400, 100);
    w.delete_point(1);
    w.delete_point(0);
    w.undo();
    w.undo();
    // The two undos have rebuilt the points one by one. Clearing and undoing then brings all four
    // back in one step, and the colours must survive both ways.
    w.clear_chain();
    w.undo();
    ASSERT_TRUE(chain_consistent(w));
    const Rgb purple = color_from_name("purple"), clicked = color_from_name("#9400d4");
    const Workspace& s = w;
    EXPECT_EQ(w.canvas().find(s.chain().point_obj()[0])->fill, purple);
    EXPECT_EQ(w.canvas().find(s.chain().point_obj()[2])->fill, purple);
    EXPECT_EQ(w.canvas().find(s.chain().point_obj()[3])->fill, clicked);
    EXPECT_EQ(w.canvas().find(s.chain().line_obj()[2])->outline, clicked);
}

}  // namespace
}  // namespace vantrel
