/*
 * Checks deleting the chain point nearest a crosshair position. A rig clicks a three-point chain
 * into a workspace, the deletion is asked for by coordinates, and the points left are compared
 * along with the consistency of the chain. Undo has to restore points and lengths alike, and an
 * empty or already started chain has to refuse by returning false.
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
struct DeleteRig : WorkspaceRig {
    DeleteRig()
    {
        click(100, 100);
        click(300, 200);
        click(500, 100);
    }
    const Workspace& s() const { return workspace; }
};

struct NearestCase {
    const char* name;
    PointF crosshair;
    std::vector<PointF> left;
};

class DeleteNearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(DeleteNearest, TakesThePointNearestTheCrosshair)
{
    ScratchDataDir data;
    DeleteRig rig;
    const NearestCase& c = GetParam();
    EXPECT_TRUE(rig.workspace.delete_nearest_point(c.crosshair.x, c.crosshair.y));
    EXPECT_EQ(rig.s().chain().points(), c.left);
    EXPECT_TRUE(chain_consistent(rig.workspace));
}

// No distance limit applies: (130, 60) is 50 pixels from the first point, 30 across and 40 up,
// while (1279, 0) is over 700 from the last, which still goes.
INSTANTIATE_TEST_SUITE_P(
    Crosshairs, DeleteNearest,
    ::testing::Values(
        NearestCase{"on_a_marker", {300, 200}, {{100, 100}, {500, 100}}},
        NearestCase{"off_every_marker", {130, 60}, {{300, 200}, {500, 100}}},
        NearestCase{"far_off_at_a_corner", {1279, 0}, {{100, 100}, {300, 200}}},
        // Halfway between the first two: the later point, drawn above.
        NearestCase{"equally_near_two", {200, 150}, {{100, 100}, {500, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteNearestPoint, IsOneEditThatUndoBringsBack)
{
    ScratchDataDir data;
    DeleteRig rig;
    Workspace& w = rig.workspace;
    const std::vector<double> lengths = rig.s().chain().lengths();
    // The middle point is nearest, so its neighbours become joined directly: from (100, 100) to
    // (500, 100) is 400.
    ASSERT_TRUE(w.delete_nearest_point(310, 190));
    EXPECT_DOUBLE_EQ(rig.s().chain().lengths()[0], 400.0);
    ASSERT_TRUE(w.undo());
    EXPECT_EQ(rig.s().chain().points(), (std::vector<PointF>{{100, 100}, {300, 200}, {500, 100}}));
    EXPECT_EQ(rig.s().chain().lengths(), lengths);
    EXPECT_TRUE(chain_consistent(w));
}

TEST(DeleteNearestPoint, DoesNothingWithoutAChainToEdit)
{
    ScratchDataDir data;
    WorkspaceRig empty;
    EXPECT_FALSE(empty.workspace.delete_nearest_point(300, 200));
    EXPECT_TRUE(empty.workspace.chain().points().empty());

    DeleteRig started;
    Workspace& w = started.workspace;
    w.speed_wrap(1000);
    w.start_btn_wrap();
    started.ticks_until_idle();
    // Taken once the run is over, so that the comparison shows only what the refused deletion
    // does.
    const std::vector<PointF> before = started.s().chain().points();
    EXPECT_FALSE(w.delete_nearest_point(300, 200));
    EXPECT_EQ(started.s().chain().points(), before);
}

}  // namespace
}  // namespace vantrel
