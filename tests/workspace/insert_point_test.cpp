// A point put into the chain with Shift: it goes between the two points of
// the segment nearest to it, the lengths follow, and it is a step of the
// history like a click.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "chain_check.h"
#include "test_support.h"
#include "workspace/insert_position.h"

namespace vantrel {
namespace {

using testing::chain_consistent;
using testing::ScratchDataDir;
using testing::WorkspaceRig;

// A chain bent twice: across, down, back.
const PointF A{100, 100}, B{300, 100}, C{300, 300}, D{100, 300};

struct InsertCase {
    const char* name;
    std::vector<PointF> chain;  // clicked in this order
    PointF at;                  // where Shift+click puts a point
    std::vector<PointF> after;  // the chain then
};

void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class InsertPoint : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertPoint, GoesIntoTheNearestSegment)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    const InsertCase& c = GetParam();
    for (const PointF& p : c.chain)
        rig.click(int(p.x), int(p.y));
    const std::vector<PointF> clicked = rig.workspace.chain().points();
    const std::vector<double> lengths = rig.workspace.chain().lengths();

    rig.workspace.insert_point(int(c.at.x), int(c.at.y));
    const Workspace& s = rig.workspace;
    EXPECT_EQ(s.chain().points(), c.after);
    ASSERT_TRUE(chain_consistent(rig.workspace));  // every length the distance of its points
    const std::vector<PointF> inserted = s.chain().points();
    const std::vector<double> inserted_lengths = s.chain().lengths();

    // One step: undone, the chain as clicked; redone, the chain with the point.
    ASSERT_TRUE(rig.workspace.undo());
    EXPECT_EQ(s.chain().points(), clicked);
    EXPECT_EQ(s.chain().lengths(), lengths);
    ASSERT_TRUE(chain_consistent(rig.workspace));
    ASSERT_TRUE(rig.workspace.redo());
    EXPECT_EQ(s.chain().points(), inserted);
    EXPECT_EQ(s.chain().lengths(), inserted_lengths);
    ASSERT_TRUE(chain_consistent(rig.workspace));
    EXPECT_FALSE(rig.workspace.redo());
}

const PointF P_between_b_and_c{310, 200}, P_over_ab{200, 90}, P_under_cd{200, 310},
    P_past_d{40, 300}, P_corner_tie{310, 310}, P_centre_tie{200, 200}, P_lone{500, 500};

INSTANTIATE_TEST_SUITE_P(
    Chains, InsertPoint,
    ::testing::Values(
        InsertCase{"middle_segment", {A, B, C, D}, P_between_b_and_c, {A, B, P_between_b_and_c, C, D}},
        InsertCase{"first_segment", {A, B, C, D}, P_over_ab, {A, P_over_ab, B, C, D}},
        InsertCase{"last_segment", {A, B, C, D}, P_under_cd, {A, B, C, P_under_cd, D}},
        // Beyond the last point, yet nearest to the last segment: before
        // the last point, not after it.
        InsertCase{"beyond_the_end", {A, B, C, D}, P_past_d, {A, B, C, P_past_d, D}},
        // As near to B–C as to C–D (both through C): the earlier one.
        InsertCase{"tie_at_a_corner", {A, B, C, D}, P_corner_tie, {A, B, P_corner_tie, C, D}},
        // As near to all three segments: the first.
        InsertCase{"tie_of_three", {A, B, C, D}, P_centre_tie, {A, P_centre_tie, B, C, D}},
        InsertCase{"two_points", {A, B}, P_under_cd, {A, P_under_cd, B}},
        InsertCase{"one_point_appends", {A}, P_lone, {A, P_lone}},
        InsertCase{"no_point_appends", {}, P_lone, {P_lone}},
        // Repeated clicks on one spot: the segment of length 0 counts by
        // its distance to its point.
        InsertCase{"zero_length_segment", {A, A, C}, PointF{90, 100}, {A, PointF{90, 100}, A, C}},
        InsertCase{"after_a_zero_length_segment", {A, A, C}, PointF{310, 290}, {A, A, PointF{310, 290}, C}}),
    [](const ::testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

TEST(InsertPosition, MeasuresTheDistanceToTheSegmentNotToItsLine)
{
    const std::vector<PointF> chain{A, B, C};
    // 10 pixels from A–B's line, but 300 from the segment itself; B–C is
    // nearer.
    EXPECT_EQ(insert_position(chain, {600, 110}), 2u);
    // Past the corner B, as near to both segments: the earlier one; a
    // pixel lower, B–C is nearer.
    EXPECT_EQ(insert_position(chain, {350, 100}), 1u);
    EXPECT_EQ(insert_position(chain, {350, 101}), 2u);
}

struct RefusedCase {
    const char* name;
    void (*make_busy)(WorkspaceRig&);
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class InsertRefused : public ::testing::TestWithParam<RefusedCase> {};

// Exactly when a click may add nothing, Shift+click adds nothing either.
TEST_P(InsertRefused, WhenAClickIsRefused)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    rig.workspace.speed_wrap(1000);
    for (const PointF& p : {A, B, C})
        rig.click(int(p.x), int(p.y));
    GetParam().make_busy(rig);
    const std::vector<PointF> before = rig.workspace.chain().points();
    const std::size_t steps = rig.workspace.history().undo_depth();
    rig.workspace.add_point(int(P_over_ab.x), int(P_over_ab.y));
    ASSERT_EQ(rig.workspace.chain().points(), before) << "the case does not refuse a click";
    rig.workspace.insert_point(int(P_over_ab.x), int(P_over_ab.y));
    EXPECT_EQ(rig.workspace.chain().points(), before);
    EXPECT_EQ(rig.workspace.history().undo_depth(), steps);
}

INSTANTIATE_TEST_SUITE_P(
    Busy, InsertRefused,
    ::testing::Values(RefusedCase{"start_pressed", [](WorkspaceRig& rig) { rig.workspace.start_btn_wrap(); }},
                      RefusedCase{"after_start",
                                  [](WorkspaceRig& rig) {
                                      rig.workspace.start_btn_wrap();
                                      rig.ticks_until_idle();
                                  }},
                      RefusedCase{"demonstration", [](WorkspaceRig& rig) { rig.workspace.demo_start(); }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
