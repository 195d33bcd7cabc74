// The lesson's list: each measurement once, by an id of its own, and what
// closing would lose.

#include <gtest/gtest.h>

#include "workspace/measurement_log.h"

namespace vantrel {
namespace {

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

}  // namespace
}  // namespace vantrel
