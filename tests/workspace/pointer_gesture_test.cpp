/*
 * Drives a workspace with raw pointer events and checks what becomes of the chain: which marker a
 * position hits, and when a press turns into a drag, a new point or a deletion. During a drag only
 * the canvas items follow the pointer; the chain's points and lengths change on release, as one
 * undo step. The later tests cover positions off the canvas, a straightened chain, and actions
 * that cut a drag short. GestureRig supplies the same three points to each test, so indices 0 to 2
 * mean the same throughout.
 */
#include <gtest/gtest.h>

#include "chain_check.h"
#include "test_support.h"

namespace vantrel {
namespace {

using testing::chain_consistent;
using testing::ScratchDataDir;
using testing::WorkspaceRig;

// A workspace with the chain (100, 100) - (300, 200) - (500, 100).
struct GestureRig : WorkspaceRig {
    GestureRig()
    {
        click(100, 100);
        click(300, 200);
        click(500, 100);
    }
    const Workspace& s() const { return workspace; }
    // Takes the midpoint of the item's bounding box, so a box from 290 to 310 gives 300. The id
    // must belong to an item still on the canvas, because the result of find is dereferenced
    // directly.
    PointF marker_centre(ItemId id) const
    {
        const CanvasItem* item = workspace.canvas().find(id);
        return {(item->x1 + item->x2) / 2, (item->y1 + item->y2) / 2};
    }
};

TEST(PointAt, FindsTheMarkerWithinItsDrawnRadius)
{
    ScratchDataDir data;
    GestureRig rig;
    const Workspace& w = rig.workspace;
    EXPECT_EQ(w.point_at(300, 200), 1u);
    EXPECT_EQ(w.point_at(310, 200), 1u);  // on the rim
    // 7 px off on both axes is about 9.9 from the centre, inside the radius of 10; the 8 and 8 of
    // the next check is about 11.3.
    EXPECT_EQ(w.point_at(307, 207), 1u);
    EXPECT_EQ(w.point_at(308, 208), std::nullopt);  // outside the circle, inside its square
    EXPECT_EQ(w.point_at(311, 200), std::nullopt);
    EXPECT_EQ(w.point_at(200, 150), std::nullopt);  // on a line between markers
}

TEST(PointAt, OverlappingMarkersGiveTheUppermost)
{
    ScratchDataDir data;
    GestureRig rig;
    rig.click(105, 100);
    // Stacking order beats distance: (102, 100) is 2 px from point 0 and 3 px from point 3, yet
    // the later marker on top wins. At x = 94 point 3 is 11 px away, so only point 0 is hit.
    EXPECT_EQ(rig.workspace.point_at(102, 100), 3u);
    EXPECT_EQ(rig.workspace.point_at(94, 100), 0u);
    EXPECT_EQ(rig.workspace.nearest_point(94, 100), 0u);
    // Unlike point_at, nearest_point has no reach limit: this position is hundreds of pixels from
    // every marker.
    EXPECT_EQ(rig.workspace.nearest_point(1000, 700), 2u);
    rig.click(500, 100);  // the same place as point 2: the later one is meant
    EXPECT_EQ(rig.workspace.nearest_point(500, 100), 4u);
    EXPECT_EQ(rig.workspace.point_at(500, 100), 4u);
}

TEST(PointerGesture, ADragMovesThePointOnRelease)
{
    ScratchDataDir data;
    GestureRig rig;
    Workspace& w = rig.workspace;
    // A copy, so that it still holds the old lengths after the release has changed the chain's
    // own.
    const std::vector<double> before = rig.s().chain().lengths();
    w.left_press(304, 203);
    w.pointer_drag(306, 205);  // within the threshold: not yet a drag
    EXPECT_FALSE(w.dragging());
    EXPECT_EQ(rig.marker_centre(rig.s().chain().point_obj()[1]), (PointF{300, 200}));
    // The marker centres on the pointer itself; the (4, 3) offset between the press and the old
    // centre is not kept.
    w.pointer_drag(320, 260);
    EXPECT_TRUE(w.dragging());
    // The marker, its ghost and both lines follow; the chain itself waits.
    EXPECT_EQ(rig.marker_centre(rig.s().chain().point_obj()[1]), (PointF{320, 260}));
    EXPECT_EQ(rig.marker_centre(rig.s().chain().ghost_point_obj()[1]), (PointF{320, 260}));
    const CanvasItem* arriving = w.canvas().find(rig.s().chain().ghost_line_obj()[0]);
    const CanvasItem* leaving = w.canvas().find(rig.s().chain().line_obj()[1]);
    EXPECT_EQ((PointF{arriving->x2, arriving->y2}), (PointF{320, 260}));
    EXPECT_EQ((PointF{leaving->x1, leaving->y1}), (PointF{320, 260}));
    EXPECT_EQ(rig.s().chain().points()[1], (PointF{300, 200}));
    EXPECT_EQ(rig.s().chain().lengths(), before);

    // Released somewhere other than the last drag position, to show that the release coordinates
    // decide where the point ends up.
    w.left_release(350, 250);
    EXPECT_FALSE(w.dragging());
    EXPECT_EQ(rig.s().chain().points(), (std::vector<PointF>{{100, 100}, {350, 250}, {500, 100}}));
    EXPECT_DOUBLE_EQ(rig.s().chain().lengths()[0], dist(100, 100, 350, 250));
    EXPECT_TRUE(chain_consistent(w));
    ASSERT_TRUE(w.undo());
    EXPECT_EQ(rig.s().chain().points()[1], (PointF{300, 200}));
    EXPECT_EQ(rig.s().chain().lengths(), before);
}

TEST(PointerGesture, ADragOutOfTheCanvasLeavesThePointOnItsEdge)
{
    ScratchDataDir data;
    GestureRig rig;
    rig.workspace.left_press(500, 100);
    rig.workspace.pointer_drag(-40, 900);
    // Each coordinate is clamped on its own to 0..1279 and 0..719, so (-40, 900) becomes (0, 719).
    // The release below is clamped in the same way.
    EXPECT_EQ(rig.marker_centre(rig.s().chain().point_obj()[2]), (PointF{0, 719}));
    rig.workspace.left_release(1500, -3);
    EXPECT_EQ(rig.s().chain().points()[2], (PointF{1279, 0}));
    EXPECT_TRUE(chain_consistent(rig.workspace));
}

TEST(PointerGesture, APressOnAMarkerReleasedWithoutADragAddsAPointThere)
{
    ScratchDataDir data;
    GestureRig rig;
    Workspace& w = rig.workspace;
    w.left_press(502, 101);
    EXPECT_EQ(rig.s().chain().points().size(), 3u);  // a drag may still follow
    // About 4.2 px from the press, still under the drag threshold, so the release counts as a
    // click and the point goes where the button went down, not where it came up.
    w.pointer_drag(505, 104);
    w.left_release(505, 104);
    ASSERT_EQ(rig.s().chain().points().size(), 4u);
    EXPECT_EQ(rig.s().chain().points()[3], (PointF{502, 101}));
    // Off the markers a press adds at once, as a click always has.
    w.left_press(700, 400);
    EXPECT_EQ(rig.s().chain().points().size(), 5u);
    // The press has already added its point, so this release must not add a second one.
    w.left_release(700, 400);
    EXPECT_EQ(rig.s().chain().points().size(), 5u);
    // The same pixel again: on the new marker, added on release, length 0.
    w.left_press(700, 400);
    w.left_release(700, 400);
    ASSERT_EQ(rig.s().chain().points().size(), 6u);
    EXPECT_EQ(rig.s().chain().lengths().back(), 0.0);
    EXPECT_TRUE(chain_consistent(w));
}

TEST(PointerGesture, ARightPressOnAMarkerDeletesItsPoint)
{
    ScratchDataDir data;
    GestureRig rig;
    Workspace& w = rig.workspace;
    w.right_press(200, 150);  // between markers: nothing
    EXPECT_EQ(rig.s().chain().points().size(), 3u);
    w.right_press(296, 204);
    EXPECT_EQ(rig.s().chain().points(), (std::vector<PointF>{{100, 100}, {500, 100}}));
    // With the middle point gone its neighbours are joined directly, from x = 100 to 500 at the
    // same height.
    EXPECT_DOUBLE_EQ(rig.s().chain().lengths()[0], 400.0);
    EXPECT_TRUE(chain_consistent(w));
}

TEST(PointerGesture, AfterStartThePointerOnlyClicks)
{
    ScratchDataDir data;
    GestureRig rig;
    Workspace& w = rig.workspace;
    w.speed_wrap(1000);
    w.start_btn_wrap();
    rig.ticks_until_idle();
    // Taken once the straightening has finished, so any later difference can come only from the
    // pointer events below.
    const auto before = rig.s().chain().points();
    w.right_press(300, 200);
    w.left_press(300, 200);
    w.pointer_drag(400, 300);
    w.left_release(400, 300);
    EXPECT_EQ(rig.s().chain().points(), before);
    EXPECT_FALSE(w.dragging());
}

// The actions that can arrive while the button is still down. A new one needs a case in the switch
// below and an entry in the instantiation at the end; the switch has no default, so a value
// without a case would leave the drag running and fail the test.
enum class Interruption { restart, clear, page_switch, new_picture, resize, start, undo };

class DragInterrupted : public ::testing::TestWithParam<Interruption> {};

TEST_P(DragInterrupted, EndsTheDragWithoutLosingTheChain)
{
    ScratchDataDir data;
    GestureRig rig;
    Workspace& w = rig.workspace;
    w.left_press(300, 200);
    w.pointer_drag(330, 260);
    ASSERT_TRUE(w.dragging());
    // Holds for the interruptions that end the drag but keep the chain; the others set their own
    // number.
    std::size_t expected_points = 3;
    switch (GetParam()) {
    case Interruption::restart: w.restart(); expected_points = 0; break;
    case Interruption::clear: w.clear_chain(); expected_points = 0; break;
    case Interruption::page_switch: w.set_canvas_shown(false); break;
    case Interruption::new_picture: w.load_img(std::string("pics/leaves.png")); break;
    case Interruption::resize: w.resize_image(1000, 700); break;
    case Interruption::start: w.start_btn_wrap(); break;
    // The unfinished drag is not yet a step in the history, so undo takes back the third click and
    // two points remain.
    case Interruption::undo: w.undo(); expected_points = 2; break;
    }
    EXPECT_FALSE(w.dragging());
    ASSERT_EQ(rig.s().chain().points().size(), expected_points);
    EXPECT_TRUE(chain_consistent(w));
    // Further moves and the release change nothing.
    const auto points = rig.s().chain().points();
    w.pointer_drag(400, 400);
    w.left_release(400, 400);
    EXPECT_EQ(rig.s().chain().points(), points);
    EXPECT_TRUE(chain_consistent(w));
}

INSTANTIATE_TEST_SUITE_P(Gestures, DragInterrupted,
                         ::testing::Values(Interruption::restart, Interruption::clear,
                                           Interruption::page_switch, Interruption::new_picture,
                                           Interruption::resize, Interruption::start, Interruption::undo));

}  // namespace
}  // namespace vantrel
