/*
 * Checks how a workspace's chain of points grows from clicks and from demonstration points, and
 * when it refuses either. Tests drive a rig through clicks and ticks, then read the chain's lists
 * of points, lengths and canvas item ids and look those ids up on the canvas. A shared helper
 * compares the lists with each other after points are added. The refusal tests depend on order:
 * the workspace must first be brought into an animation or a demonstration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"
#include "measurement/distance.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

// For n points the chain must hold n markers and n ghost markers, but n - 1 lines, ghost lines and
// lengths. Sizes are asserted before the loop because it indexes lengths by point number. A failed
// ASSERT returns from this helper only, so the calling test carries on.
void expect_invariants(const Workspace& s)
{
    const std::size_t n = s.chain().points().size();
    ASSERT_EQ(s.chain().point_obj().size(), n);
    ASSERT_EQ(s.chain().ghost_point_obj().size(), n);
    // The size is unsigned: without the case for an empty chain, 0 - 1 would wrap to a huge count.
    const std::size_t segments = n == 0 ? 0 : n - 1;
    ASSERT_EQ(s.chain().line_obj().size(), segments);
    ASSERT_EQ(s.chain().ghost_line_obj().size(), segments);
    ASSERT_EQ(s.chain().lengths().size(), segments);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        EXPECT_DOUBLE_EQ(s.chain().lengths()[i], dist(s.chain().points()[i].x, s.chain().points()[i].y, s.chain().points()[i + 1].x,
                                            s.chain().points()[i + 1].y));
    }
}

TEST(Chain, Distance)
{
    EXPECT_DOUBLE_EQ(dist(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(dist(3, 4, 0, 0), 5.0);
    EXPECT_DOUBLE_EQ(dist(7, 7, 7, 7), 0.0);
}

TEST(Chain, ClicksDrawMarkersLinesAndGhostsOverThem)
{
    // Declared before the rig, which reads its pictures from this directory, and so destroyed
    // after it.
    ScratchDataDir data;
    WorkspaceRig rig;
    const CanvasModel& canvas = rig.workspace.canvas();
    const Workspace& s = rig.workspace;

    rig.click(100, 50);
    expect_invariants(s);
    EXPECT_EQ(s.chain().points().size(), 1u);
    EXPECT_TRUE(s.chain().lengths().empty());
    // One click gives two ovals, the marker and its ghost; a line needs a second point.
    EXPECT_EQ(canvas.count(ItemKind::oval), 2u);
    EXPECT_EQ(canvas.count(ItemKind::line), 0u);

    rig.click(130, 90);
    expect_invariants(s);
    // From (100, 50) to (130, 90) is 30 across and 40 down, hence 50.
    EXPECT_DOUBLE_EQ(s.chain().lengths().at(0), 50.0);

    const CanvasItem* own = canvas.find(s.chain().point_obj()[1]);
    const CanvasItem* ghost = canvas.find(s.chain().ghost_point_obj()[1]);
    const CanvasItem* own_line = canvas.find(s.chain().line_obj()[0]);
    const CanvasItem* ghost_line = canvas.find(s.chain().ghost_line_obj()[0]);
    ASSERT_TRUE(own && ghost && own_line && ghost_line);
    EXPECT_EQ(own->fill, color_from_name("#9400d4"));
    EXPECT_EQ(own->outline, color_from_name("black"));
    EXPECT_EQ(ghost->fill, (Rgb{160, 32, 240}));
    EXPECT_EQ(ghost->outline, color_from_name("#1afc3f"));
    EXPECT_EQ(own->width, 1.0);
    // The marker reaches 10 pixels each way from its point: 130 ± 10 and 90 ± 10.
    EXPECT_EQ((std::vector<double>{own->x1, own->y1, own->x2, own->y2}),
              (std::vector<double>{120, 80, 140, 100}));
    EXPECT_EQ((std::vector<double>{ghost->x1, ghost->y1, ghost->x2, ghost->y2}),
              (std::vector<double>{120, 80, 140, 100}));
    EXPECT_EQ(own_line->outline, color_from_name("#9400d4"));
    EXPECT_EQ(ghost_line->outline, (Rgb{160, 32, 240}));
    EXPECT_EQ(own_line->width, 5.0);
    EXPECT_EQ((std::vector<double>{own_line->x1, own_line->y1, own_line->x2, own_line->y2}),
              (std::vector<double>{100, 50, 130, 90}));

    // The ghost copy lies above the chain's own items.
    std::vector<ItemId> ids;
    for (const CanvasItem& item : canvas.items())
        ids.push_back(item.id);
    // Gives an item's index in the canvas's item order; a larger index means the item lies higher.
    const auto at = [&](ItemId id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_LT(at(s.chain().point_obj()[1]), at(s.chain().ghost_point_obj()[1]));
    EXPECT_LT(at(s.chain().line_obj()[0]), at(s.chain().ghost_line_obj()[0]));
}

TEST(Chain, SamePixelTwiceAndCanvasEdges)
{
    ScratchDataDir data;
    WorkspaceRig rig(200, 100);
    const Workspace& s = rig.workspace;
    rig.click(0, 0);
    // A repeated pixel is not merged: it becomes a second point, joined to the first by a segment
    // of length 0.
    rig.click(0, 0);
    rig.click(199, 99);
    expect_invariants(s);
    EXPECT_EQ(s.chain().lengths().at(0), 0.0);
    EXPECT_EQ(s.chain().points().front(), (PointF{0, 0}));
    const CanvasItem* edge = rig.workspace.canvas().find(s.chain().point_obj()[0]);
    EXPECT_EQ(edge->x1, -10.0);  // partly outside the canvas, stored as clicked
}

TEST(Chain, ClicksAreIgnoredWhileNotAllowed)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    const Workspace& s = rig.workspace;
    rig.click(10, 10);
    rig.click(50, 10);
    rig.workspace.start_btn_wrap();
    rig.workspace.tick();  // the animation's first frame forbids clicks
    // Counted after the first frame, so the last check shows that the rest of the animation leaves
    // no fewer items.
    const std::size_t items = rig.workspace.canvas().size();
    rig.click(70, 70);
    EXPECT_EQ(s.chain().points().size(), 2u);
    rig.ticks_until_idle();
    rig.click(70, 70);  // finished: still ignored until a reset
    EXPECT_EQ(s.chain().points().size(), 2u);
    EXPECT_GE(rig.workspace.canvas().size(), items);
}

TEST(Chain, DemonstrationPointsArePurpleAndIgnoreTheClickFlag)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    const Workspace& s = rig.workspace;
    // A demonstration past its opening reset: clicks add nothing.
    rig.workspace.demo_start();
    rig.workspace.tick();
    ASSERT_FALSE(s.allow_add());
    ASSERT_TRUE(s.chain().points().empty());
    // Fractional coordinates are accepted; the two points differ by 30 and 40, so the length is
    // again 50.
    rig.workspace.add_demo(10.5, 20.25);
    rig.workspace.add_demo(40.5, 60.25);
    expect_invariants(s);
    EXPECT_EQ(rig.workspace.canvas().find(s.chain().point_obj()[0])->fill, (Rgb{160, 32, 240}));
    EXPECT_EQ(rig.workspace.canvas().find(s.chain().line_obj()[0])->outline, (Rgb{160, 32, 240}));
    EXPECT_DOUBLE_EQ(s.chain().lengths()[0], 50.0);

}

TEST(Chain, DemonstrationPointsAreRefusedDuringAnAnimation)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.click(10, 10);
    rig.click(40, 10);
    rig.workspace.start_animation();
    // The animation counts as running before any tick, so the refusal below is tested in that
    // state.
    ASSERT_TRUE(rig.workspace.animation().animation_state());
    rig.workspace.add_demo(1, 1);
    EXPECT_EQ(rig.workspace.chain().points().size(), 2u);
}

}  // namespace
}  // namespace vantrel
