// The lesson's list: what joins it, once, and what closing would lose.

#include <gtest/gtest.h>

#include "test_support.h"
#include "workspace/measurement_log.h"

namespace vantrel {
namespace {

using testing::EnteredRig;
using testing::ScratchDataDir;

MeasurementRecord record_of(const std::string& picture, std::vector<PointF> points)
{
    MeasurementRecord record;
    record.results.picture = picture;
    record.results.photo_points = std::move(points);
    return record;
}

TEST(MeasurementLog, KeepsEachMeasurementOnceUntilItIsRemoved)
{
    MeasurementLog log;
    EXPECT_TRUE(log.add(record_of("a.jpg", {{0, 0}, {5, 0}})));
    EXPECT_TRUE(log.add(record_of("b.jpg", {{0, 0}, {5, 0}})));
    EXPECT_FALSE(log.add(record_of("a.jpg", {{0, 0}, {5, 0}})));  // the same chain started again
    MeasurementRecord by_another = record_of("a.jpg", {{0, 0}, {5, 0}});
    by_another.results.student = "Анна";
    EXPECT_TRUE(log.add(by_another));
    ASSERT_EQ(log.entries().size(), 3u);
    const int first = log.entries()[0].id, second = log.entries()[1].id;
    EXPECT_NE(first, second);

    const unsigned before = log.revision();
    EXPECT_TRUE(log.remove(second));
    EXPECT_FALSE(log.remove(second));
    EXPECT_NE(log.revision(), before);
    EXPECT_EQ(log.find(second), nullptr);
    ASSERT_NE(log.find(first), nullptr);
    EXPECT_EQ(log.find(first)->record.results.picture, "a.jpg");
    // Ids are never given again, so a view's rows can't point at the wrong entry.
    EXPECT_TRUE(log.add(record_of("c.jpg", {{1, 1}, {2, 2}})));
    EXPECT_NE(log.entries().back().id, second);
}

TEST(MeasurementLog, CountsWhatNoExportHasWritten)
{
    MeasurementLog log;
    EXPECT_EQ(log.unexported(), 0u);
    log.add(record_of("a.jpg", {{0, 0}, {5, 0}}));
    log.add(record_of("b.jpg", {{0, 0}, {5, 0}}));
    EXPECT_EQ(log.unexported(), 2u);
    log.mark_exported();
    EXPECT_EQ(log.unexported(), 0u);
    log.add(record_of("c.jpg", {{0, 0}, {5, 0}}));
    EXPECT_EQ(log.unexported(), 1u);
}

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
