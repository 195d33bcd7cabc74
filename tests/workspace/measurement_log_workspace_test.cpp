// The lesson's list in the workspace: which chains join it, and when.

#include <gtest/gtest.h>

#include "test_support.h"

namespace vantrel {
namespace {

using testing::EnteredRig;
using testing::ScratchDataDir;

// In the workspace: a chain joins the list once its reading is shown, with
// who measured and when; started again unchanged it does not join twice;
// the demonstration's own chain is not a student's measurement.
TEST(MeasurementLog, GetsEveryChainReadInTheWorkspace)
{
    ScratchDataDir data;
    EnteredRig rig;
    // The animation, then the values' tick, then the reading's.
    const auto finish = [&rig] {
        rig.ticks_until_idle();
        rig.run_ticks(3);
    };
    Workspace& ws = rig.workspace;
    ws.speed_wrap(1000);
    ws.set_student("Анна");
    for (int x : {100, 260, 400, 620, 700})
        rig.click(x, 300 + x % 11);
    EXPECT_TRUE(ws.measurements().entries().empty());
    ws.start_btn_wrap();
    finish();
    ASSERT_EQ(ws.measurements().entries().size(), 1u);
    const MeasurementRecord& record = ws.measurements().entries()[0].record;
    EXPECT_EQ(record.results.picture, "pics/flower.jpg");
    EXPECT_EQ(record.results.student, "Анна");
    EXPECT_EQ(record.results.photo_points.size(), 5u);
    ASSERT_TRUE(record.results.reading);
    EXPECT_EQ(rig.ui.reading->figures.coef, record.results.reading->coef);
    EXPECT_EQ(clock_time(record.taken), "09:05");

    ws.undo();  // back to the chain as it was, started again
    ws.start_btn_wrap();
    finish();
    EXPECT_EQ(ws.measurements().entries().size(), 1u);

    ws.demo_start();
    finish();
    ws.start_btn_wrap();
    finish();
    ASSERT_TRUE(rig.ui.reading);
    EXPECT_EQ(ws.measurements().entries().size(), 1u);
}

}  // namespace
}  // namespace vantrel
