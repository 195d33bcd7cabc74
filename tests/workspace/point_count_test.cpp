// The number of points shown while marking follows every kind of edit, and
// goes once the chain is straightened.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "test_support.h"
#include "workspace/point_count.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

// One row of the table: an edit applied to a fresh three-point chain and the count text then
// expected in each language.
struct CountCase {
    const char* name;
    std::function<void(WorkspaceRig&)> edits;  // after three clicks
    // An empty optional means no count is shown at all, which is different from the "Points: 0" of
    // an emptied chain.
    std::optional<std::string> russian, english;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountCase; failures then print the case's name instead of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class MarkingCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(MarkingCount, FollowsTheChain)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    // Set for every case, though only those that press Start go on to run the ticks.
    rig.workspace.speed_wrap(1000);
    rig.click(100, 100);
    rig.click(300, 100);
    rig.click(300, 300);
    GetParam().edits(rig);
    EXPECT_EQ(marking_count(rig.workspace.chain(), false), GetParam().russian);
    EXPECT_EQ(marking_count(rig.workspace.chain(), true), GetParam().english);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, MarkingCount,
    ::testing::Values(
        CountCase{"clicked", [](WorkspaceRig&) {}, "Точек: 3", "Points: 3"},
        CountCase{"inserted", [](WorkspaceRig& r) { r.workspace.insert_point(200, 90); }, "Точек: 4", "Points: 4"},
        CountCase{"deleted", [](WorkspaceRig& r) { r.workspace.delete_point(1); }, "Точек: 2", "Points: 2"},
        CountCase{"undone",
                  [](WorkspaceRig& r) {
                      // The insert makes four points; the first undo takes it back and the second
                      // removes the third click, leaving two.
                      r.workspace.insert_point(200, 90);
                      r.workspace.undo();
                      r.workspace.undo();
                  },
                  "Точек: 2", "Points: 2"},
        CountCase{"redone",
                  [](WorkspaceRig& r) {
                      r.workspace.undo();
                      r.workspace.redo();
                  },
                  "Точек: 3", "Points: 3"},
        CountCase{"cleared", [](WorkspaceRig& r) { r.workspace.clear_chain(); }, "Точек: 0", "Points: 0"},
        CountCase{"restarted", [](WorkspaceRig& r) { r.workspace.restart(); }, "Точек: 0", "Points: 0"},
        CountCase{"twelve",
                  [](WorkspaceRig& r) {
                      // Nine clicks from x = 400 to 560 join the first three, taking the count to
                      // two digits.
                      for (int i = 0; i < 9; ++i)
                          r.click(400 + 20 * i, 400);
                  },
                  "Точек: 12", "Points: 12"},
        // From Start on the results speak; undoing Start brings the count back.
        CountCase{"straightened",
                  [](WorkspaceRig& r) {
                      r.workspace.start_btn_wrap();
                      r.ticks_until_idle();
                  },
                  std::nullopt, std::nullopt},
        CountCase{"start_undone",
                  [](WorkspaceRig& r) {
                      // A single undo after the run takes back Start alone and no click, so the
                      // count is 3 and not 2.
                      r.workspace.start_btn_wrap();
                      r.ticks_until_idle();
                      r.workspace.undo();
                  },
                  "Точек: 3", "Points: 3"}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
