// The guide line follows the workspace through a lesson: an empty canvas,
// marking, Start, the result, and a demonstration's run and its chain
// waiting for Start; its words change with the language.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "measurement/reading_texts.h"
#include "measurement/result_summary.h"
#include "test_support.h"
#include "workspace/guide_line.h"
#include "workspace/photograph_points.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::EnteredRig;

TEST(GuideLine, FollowsALessonFromTheEmptyCanvasToTheResult)
{
    ScratchDataDir data;
    EnteredRig rig;
    Workspace& ws = rig.workspace;
    ws.speed_wrap(1000);
    EXPECT_EQ(guide_step(ws), GuideStep::place_points);
    rig.click(100, 100);
    rig.click(300, 120);
    EXPECT_EQ(guide_step(ws), GuideStep::marking);
    ws.start_btn_wrap();
    EXPECT_EQ(guide_step(ws), GuideStep::straightening);
    rig.ticks_until_idle();
    EXPECT_EQ(guide_step(ws), GuideStep::read_result);
    ws.undo();  // the chain as it was before Start, to be corrected
    EXPECT_EQ(guide_step(ws), GuideStep::marking);
    ws.clear_chain();
    EXPECT_EQ(guide_step(ws), GuideStep::place_points);
}

TEST(GuideLine, SaysWhatADemonstrationDoesAndThatStartComesNext)
{
    ScratchDataDir data;
    EnteredRig rig;
    Workspace& ws = rig.workspace;
    ws.demo_start();
    rig.workspace.tick();
    EXPECT_EQ(guide_step(ws), GuideStep::demonstration_running);
    rig.ticks_until_idle();
    ASSERT_EQ(ws.chain().size(), 15u);
    EXPECT_EQ(guide_step(ws), GuideStep::demonstration_placed);
    rig.click(600, 600);  // the student adds to it: their own chain now
    EXPECT_EQ(guide_step(ws), GuideStep::marking);
}

TEST(GuideLine, TextsNameStartAndTheCountAndDifferInEachLanguage)
{
    EXPECT_NE(guide_text(GuideStep::place_points, 0, false).find("«Старт»"), std::string::npos);
    EXPECT_NE(guide_text(GuideStep::place_points, 0, true).find("“Start”"), std::string::npos);
    EXPECT_EQ(guide_text(GuideStep::demonstration_placed, 15, false), "Нажмите «Старт»");
    EXPECT_NE(guide_text(GuideStep::marking, 7, false).find("Точек: 7"), std::string::npos);
    EXPECT_NE(guide_text(GuideStep::marking, 7, true).find("Points: 7"), std::string::npos);
    std::set<std::string> all;
    for (const GuideStep step : {GuideStep::place_points, GuideStep::marking, GuideStep::demonstration_running,
                                 GuideStep::demonstration_placed, GuideStep::straightening, GuideStep::read_result}) {
        for (const bool english : {false, true})
            all.insert(guide_text(step, 3, english));
    }
    EXPECT_EQ(all.size(), 12u);
}

// After Start the line says the result: first what to do, then, once the
// reading is worked out, the reading with its interval and the step in the
// photograph's pixels, in the language asked for.
TEST(GuideLine, AfterStartLeadsWithTheReadingAndTheStepInThePhotograph)
{
    ScratchDataDir data;
    EnteredRig rig;
    Workspace& ws = rig.workspace;
    ws.speed_wrap(1000);
    for (int x : {100, 180, 250, 340, 400, 520, 590})
        rig.click(x, 300 + x % 7);
    GuideMessage marking = guide_message(ws, false);
    EXPECT_EQ(marking.headline, "");
    EXPECT_EQ(marking.detail, guide_text(GuideStep::marking, 7, false));
    ws.start_btn_wrap();
    rig.ticks_until_idle();
    if (!ws.results().reading()) {
        EXPECT_EQ(guide_message(ws, false).detail, guide_text(GuideStep::read_result, 7, false));
        ws.tick();
    }
    ASSERT_TRUE(ws.results().reading());
    const CoefficientFigures& figures = *ws.results().reading();
    ASSERT_TRUE(figures.interval);
    const std::optional<PhotoSteps> steps = photo_steps(photograph_lengths(ws.chain(), ws.picture()));
    ASSERT_TRUE(steps);
    for (const bool english : {false, true}) {
        const GuideMessage message = guide_message(ws, english);
        EXPECT_EQ(message.headline, reading_headline(figures, english));
        EXPECT_NE(message.headline.find("95 %: "), std::string::npos) << message.headline;
        EXPECT_EQ(message.headline.find("p <"), std::string::npos) << message.headline;
        EXPECT_EQ(message.detail, photo_steps_text(*steps, english));
        EXPECT_NE(message.hint, "");
        // The p-value, which the line leaves out, is in the tooltip.
        EXPECT_EQ(message.tip.rfind(verdict_sentence(figures.verdict, english), 0), 0u) << message.tip;
    }
    EXPECT_NE(guide_message(ws, false).hint, guide_message(ws, true).hint);
    ws.undo();
    EXPECT_EQ(guide_message(ws, true).headline, "");
}

// A chain of one point has no coefficient, so there is no reading to lead with.
TEST(GuideLine, AChainWithoutACoefficientKeepsTheHowToRead)
{
    ScratchDataDir data;
    EnteredRig rig;
    rig.workspace.speed_wrap(1000);
    rig.click(100, 100);
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    rig.workspace.tick();
    const GuideMessage message = guide_message(rig.workspace, true);
    EXPECT_EQ(message.headline, "");
    EXPECT_EQ(message.detail, guide_text(GuideStep::read_result, 1, true));
}

}  // namespace
}  // namespace vantrel
