#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "measurement/reading_texts.h"
#include "measurement/statistics.h"
#include "test_support.h"
#include "workspace/photograph_points.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

const std::vector<std::pair<int, int>> kChain{{100, 300}, {180, 320}, {250, 280}, {340, 330},
                                              {400, 300}, {520, 310}, {590, 290}, {700, 330}};

// Clicks the chain and straightens it at top speed; returns once the tick
// that showed the values has run.
void straighten(WorkspaceRig& rig, const std::vector<std::pair<int, int>>& chain = kChain)
{
    for (const auto& [x, y] : chain)
        rig.click(x, y);
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    ASSERT_LT(rig.ticks_until_idle(1000), 1000);
}

TEST(ReadingPhase, FollowsTheValuesOneTickLater)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    straighten(rig);
    const Workspace& s = rig.workspace;
    // The values are out; the reading waits for the next tick.
    EXPECT_NE(rig.ui.coef, "    0.0000");
    EXPECT_TRUE(s.results().reading_state());
    EXPECT_FALSE(rig.ui.reading);
    EXPECT_EQ(rig.ui.readings_shown, 0);

    rig.workspace.tick();
    ASSERT_TRUE(rig.ui.reading);
    EXPECT_FALSE(s.results().reading_state());
    EXPECT_EQ(rig.ui.readings_shown, 1);
    // The point on the scale is the coefficient of the lengths in the
    // photograph's pixels, unrounded; the box's, from the rescaled whole
    // numbers, differs from it only in rounding.
    const std::vector<double> lengths = photograph_lengths(s.chain(), s.picture());
    EXPECT_EQ(rig.ui.reading->figures.coef, chain_statistics(lengths).coef);
    EXPECT_NEAR(rig.ui.reading->figures.coef, s.results().coef(), 1e-3);
    EXPECT_EQ(rig.ui.reading->figures.segments, kChain.size() - 1);
    ASSERT_TRUE(s.results().reading());
    EXPECT_EQ(s.results().reading()->interval, rig.ui.reading->figures.interval);
    EXPECT_FALSE(rig.ui.reading->russian.sentence.empty());
    EXPECT_FALSE(rig.ui.reading->english.sentence.empty());

    // Idle ticks and a resize show it no more times: it is worked out once.
    rig.run_ticks(5);
    rig.workspace.resize_image(1000, 600);
    rig.run_ticks(5);
    EXPECT_EQ(rig.ui.readings_shown, 1);
    EXPECT_TRUE(rig.ui.reading);
}

// The window's size changes the rescaled lengths and so, in the last
// places, the boxes; the reading is the same on every screen.
TEST(ReadingPhase, IsTheSameAtEveryWindowSize)
{
    ScratchDataDir data;
    std::optional<CoefficientFigures> first;
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{1000, 600}, std::pair{1500, 900}}) {
        WorkspaceRig rig;
        for (const auto& [x, y] : kChain)
            rig.click(x, y);
        if (width > 0)
            rig.workspace.resize_image(width, height);
        rig.workspace.speed_wrap(1000);
        rig.workspace.start_btn_wrap();
        ASSERT_LT(rig.ticks_until_idle(1000), 1000);
        rig.workspace.tick();
        ASSERT_TRUE(rig.ui.reading);
        const CoefficientFigures& figures = rig.ui.reading->figures;
        if (!first) {
            first = figures;
            continue;
        }
        EXPECT_EQ(figures.coef, first->coef) << width;
        EXPECT_EQ(figures.interval, first->interval) << width;
        EXPECT_EQ(figures.p_value, first->p_value) << width;
        EXPECT_EQ(figures.verdict, first->verdict) << width;
    }
}

TEST(ReadingPhase, GoesWithEveryReset)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    straighten(rig);
    rig.workspace.tick();
    ASSERT_TRUE(rig.ui.reading);

    rig.workspace.start_btn_wrap();  // "Заново"
    EXPECT_FALSE(rig.ui.reading);
    EXPECT_FALSE(rig.workspace.results().reading());
    rig.run_ticks(5);
    EXPECT_FALSE(rig.ui.reading);
    EXPECT_EQ(rig.ui.coef, "    0.0000");

    // A reset between the values and their reading cancels the reading.
    straighten(rig);
    rig.workspace.restart();
    rig.run_ticks(5);
    EXPECT_FALSE(rig.ui.reading);
    EXPECT_EQ(rig.ui.readings_shown, 1);
}

TEST(ReadingPhase, TheSameChainReadsTheSameTwice)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    straighten(rig);
    rig.workspace.tick();
    ASSERT_TRUE(rig.ui.reading);
    const CoefficientFigures first = rig.ui.reading->figures;
    rig.workspace.start_btn_wrap();
    straighten(rig);
    rig.workspace.tick();
    ASSERT_TRUE(rig.ui.reading);
    EXPECT_EQ(rig.ui.reading->figures.coef, first.coef);
    EXPECT_EQ(rig.ui.reading->figures.interval, first.interval);
    EXPECT_EQ(rig.ui.reading->figures.chance_band, first.chance_band);
    EXPECT_EQ(rig.ui.reading->figures.p_value, first.p_value);
}

struct DegenerateCase {
    const char* name;
    std::vector<std::pair<int, int>> clicks;
    bool shown;
    Verdict verdict;
};

class DegenerateChains : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateChains, KeepTheirDefinedOutcome)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    straighten(rig, GetParam().clicks);
    rig.run_ticks(2);
    ASSERT_TRUE(rig.workspace.results().reading());
    EXPECT_EQ(rig.workspace.results().reading()->verdict, GetParam().verdict);
    EXPECT_EQ(rig.ui.reading.has_value(), GetParam().shown);
    for (bool english : {false, true}) {
        for (const ReadingRow& row : reading_rows(*rig.workspace.results().reading(), english))
            EXPECT_EQ(row.value.find("nan"), std::string::npos) << row.label;
    }
}

// The work behind the reading runs on the executor, never in the
// tick: the tick only picks up what it found, and a chain reset meanwhile
// never gets a stale reading.
TEST(ReadingPhase, IsWorkedOutOnTheExecutorAndShownAtATickAfter)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    auto executor = std::make_shared<testing::ManualExecutor>();
    rig.workspace.set_decode_executor(executor);
    straighten(rig);
    rig.run_ticks(3);
    EXPECT_EQ(executor->waiting(), 1u);  // asked for once, not once a tick
    EXPECT_FALSE(rig.ui.reading);
    EXPECT_TRUE(rig.workspace.results().reading_state());
    executor->run_all();
    EXPECT_FALSE(rig.ui.reading);
    rig.workspace.tick();
    ASSERT_TRUE(rig.ui.reading);
    EXPECT_EQ(rig.ui.reading->figures.segments, kChain.size() - 1);

    // "Restart" and a new chain while the first one's reading is worked out.
    rig.workspace.start_btn_wrap();
    straighten(rig, {{100, 300}, {300, 320}, {450, 300}});
    rig.workspace.tick();
    rig.workspace.start_btn_wrap();
    straighten(rig);
    rig.workspace.tick();
    executor->run_all();
    rig.workspace.tick();
    ASSERT_TRUE(rig.ui.reading);
    EXPECT_EQ(rig.ui.reading->figures.segments, kChain.size() - 1);
    EXPECT_EQ(rig.ui.readings_shown, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateChains,
    ::testing::ValuesIn(std::vector<DegenerateCase>{
        {"one_point", {{500, 500}}, false, Verdict::none},
        {"all_at_one_pixel", {{50, 50}, {50, 50}, {50, 50}}, false, Verdict::none},
        {"two_segments", {{100, 300}, {300, 320}, {450, 300}}, true, Verdict::too_few},
        {"equal_steps", {{100, 300}, {200, 300}, {300, 300}, {400, 300}, {500, 300}, {600, 300}},
         true, Verdict::regular_strong},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
