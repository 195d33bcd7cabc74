// Whether markers show their numbers: by default for long chains and
// zoomed pictures; once the user toggles, their choice holds.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "test_support.h"
#include "workspace/marker_numbers.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

struct Moment {
    std::size_t points;
    bool zoomed;
};

struct NumbersCase {
    const char* name;
    std::vector<Moment> toggles;  // in order
    Moment asked;
    bool shown;
};

void PrintTo(const NumbersCase& c, std::ostream* out) { *out << c.name; }

class MarkerNumbersShown : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(MarkerNumbersShown, FollowTheDefaultUntilToggled)
{
    MarkerNumbers numbers;
    for (const Moment& at : GetParam().toggles)
        numbers.toggle(at.points, at.zoomed);
    EXPECT_EQ(numbers.shown(GetParam().asked.points, GetParam().asked.zoomed), GetParam().shown);
    EXPECT_EQ(numbers.chosen(), !GetParam().toggles.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, MarkerNumbersShown,
    ::testing::Values(
        NumbersCase{"empty", {}, {0, false}, false},
        NumbersCase{"ten_points", {}, {10, false}, false},
        NumbersCase{"eleven_points", {}, {11, false}, true},
        NumbersCase{"zoomed_short_chain", {}, {3, true}, true},
        // A toggle turns over what was shown then...
        NumbersCase{"turned_on", {{3, false}}, {3, false}, true},
        NumbersCase{"turned_off", {{20, false}}, {20, false}, false},
        NumbersCase{"turned_off_zoomed", {{3, true}}, {3, true}, false},
        NumbersCase{"turned_back", {{20, false}, {20, false}}, {20, false}, true},
        // ...and the choice holds whatever the chain or the zoom becomes.
        NumbersCase{"off_stays_off_longer_and_zoomed", {{20, false}}, {500, true}, false},
        NumbersCase{"on_stays_on_shorter", {{3, false}}, {0, false}, true},
        NumbersCase{"on_stays_on_after_zoom_ends", {{3, true}, {3, true}}, {3, false}, true}),
    [](const ::testing::TestParamInfo<NumbersCase>& info) { return std::string(info.param.name); });

// Through the workspace: its chain's points are labelled, the toggle goes
// to its MarkerNumbers, and the choice outlives the chain it was made on.
TEST(WorkspaceMarkerLabels, FollowTheChainAndTheToggle)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    for (int i = 0; i < 10; ++i)
        rig.click(100 + 40 * i, 200);
    rig.click(140, 200);  // back on the second point
    ASSERT_EQ(rig.workspace.chain().size(), 11u);

    const std::vector<MarkerLabel> numbered = rig.workspace.marker_labels(false);
    ASSERT_EQ(numbered.size(), 10u);
    EXPECT_EQ(numbered[0].text, "1");
    EXPECT_EQ(numbered[1].text, "2, 11 ×2");
    EXPECT_EQ(numbered[1].anchor, rig.workspace.chain().points()[1]);

    rig.workspace.toggle_marker_numbers(false);
    EXPECT_EQ(rig.workspace.marker_labels(false),
              (std::vector<MarkerLabel>{{rig.workspace.chain().points()[1], "×2"}}));

    // A smaller canvas moves every point; the two on one spot stay on one.
    rig.workspace.resize_image(700, 400);
    ASSERT_NE(rig.workspace.chain().points()[1], (PointF{140, 200}));
    EXPECT_EQ(rig.workspace.marker_labels(true),
              (std::vector<MarkerLabel>{{rig.workspace.chain().points()[1], "×2"}}));

    // A new chain, long enough for numbers by default, keeps the choice.
    rig.workspace.restart();
    for (int i = 0; i < 12; ++i)
        rig.click(100 + 20 * i, 100);
    EXPECT_FALSE(rig.workspace.marker_numbers().shown(rig.workspace.chain().size(), false));
    EXPECT_TRUE(rig.workspace.marker_labels(false).empty());
    rig.workspace.toggle_marker_numbers(false);
    EXPECT_EQ(rig.workspace.marker_labels(false).size(), 12u);
}

}  // namespace
}  // namespace vantrel
