// The guide line follows the workspace through a lesson: an empty canvas,
// marking, Start, the result, and a demonstration's run and its chain
// waiting for Start; its words change with the language.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "test_support.h"
#include "workspace/guide_line.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

struct EnteredRig : WorkspaceRig {
    EnteredRig() : WorkspaceRig(1280, 720)
    {
        session.costil = 1;
        workspace.tick();
    }
};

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

}  // namespace
}  // namespace vantrel
