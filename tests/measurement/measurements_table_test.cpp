// The lesson's list: its row on screen and the file "Export all" writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measurement/csv_records.h"
#include "measurement/measurements_table.h"

namespace vantrel {
namespace {

// Builds a record of six points and five segments. The coefficient goes into both the values and
// the reading, so a test can take the reading away and leave the value behind.
MeasurementRecord measured(const std::string& picture, const std::string& student, double coef,
                           std::optional<Range> interval)
{
    MeasurementRecord record;
    record.results.picture = picture;
    record.results.student = student;
    record.results.photo_points = {{0, 0}, {10, 0}, {30, 0}, {40, 0}, {55, 0}, {70, 0}};
    record.results.values = ChainResults::Values{12.25, 14.5, coef};
    CoefficientFigures figures;
    figures.segments = 5;
    figures.coef = coef;
    figures.interval = interval;
    figures.chance_band = Range{-0.8, 0.9};
    figures.p_value = 0.2;
    figures.verdict = Verdict::random_like;
    record.results.reading = figures;
    // Day, hour and minute have one digit each, so the expected "2026-12-07" and "09:05" also
    // check the padding with zeros.
    record.taken = {2026, 12, 7, 9, 5};
    return record;
}

std::vector<std::vector<std::string>> records_of(const std::string& csv)
{
    // The mark has to go first, or it would stick to the first header cell, which the export test
    // compares.
    CsvReader reader(without_byte_order_mark(csv));
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> fields;
    while (reader.next(fields))
        rows.push_back(fields);
    // Tells a text that was read to its end from one where the reader stopped early at broken
    // quoting.
    EXPECT_EQ(reader.error(), "");
    return rows;
}

TEST(MeasurementsTable, RowShowsWhatTheLineOverTheCanvasSaid)
{
    // On screen the figures are rounded to two decimals, 0.8712 to 0,87, with a decimal comma in
    // Russian and a point in English.
    const MeasurementRecord record = measured("pics/flower.jpg", "Анна", 0.8712, Range{0.7734, 0.9451});
    EXPECT_EQ(measurement_cells(record, false),
              (std::vector<std::string>{"pics/flower.jpg", "Анна", "6", "0,87", "0,77–0,95",
                                        "Не отличить от случайного расположения", "09:05"}));
    // Negative figures carry a true minus sign, not a hyphen, and an interval with negative ends
    // is written with words instead of a dash.
    const MeasurementRecord uneven = measured("rings.png", "", -0.5, Range{-1.73, -0.2});
    const std::vector<std::string> cells = measurement_cells(uneven, true);
    EXPECT_EQ(cells[3], "−0.50");
    EXPECT_EQ(cells[4], "from −1.73 to −0.20");
    EXPECT_EQ(measurement_columns(true).size(), cells.size());
    EXPECT_EQ(measurement_columns(false).size(), cells.size());

    MeasurementRecord unread = record;
    // The values still hold 0.8712, yet without a reading the cell shows a dash.
    unread.results.reading.reset();
    EXPECT_EQ(measurement_cells(unread, true)[3], "—");
}

TEST(MeasurementsTable, ExportHasOneRowPerMeasurement)
{
    // The comma in the student's name forces quoting, so a writer that left it out would shift
    // every later cell of the row.
    MeasurementRecord first = measured("pics/flower.jpg", "Петров, Иван", 0.8712, Range{0.7734, 0.9451});
    first.results.scale = PhotoScale{12.5, LengthUnit::mm};
    const MeasurementRecord second = measured("rings.png", "", 0.25, std::nullopt);
    // Only the headers and the unit change with the language; the numbers keep four decimals and a
    // decimal point in both.
    for (bool english : {false, true}) {
        const std::string csv = measurements_csv({first, second}, english);
        ASSERT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
        EXPECT_NE(csv.find("\r\n"), std::string::npos);
        const auto rows = records_of(csv);
        // The header and two measurements; the fixed row indexes below rely on it.
        ASSERT_EQ(rows.size(), 3u);
        for (const auto& row : rows)
            EXPECT_EQ(row.size(), rows[0].size());
        EXPECT_EQ(rows[0][0], english ? "Picture" : "Изображение");
        EXPECT_EQ(rows[1][0], "pics/flower.jpg");
        EXPECT_EQ(rows[1][1], "Петров, Иван");  // quoted in the file, whole when read
        EXPECT_EQ(rows[1][2], "2026-12-07");
        EXPECT_EQ(rows[1][3], "09:05");
        EXPECT_EQ(rows[1][4], "6");
        EXPECT_EQ(rows[1][7], "0.8712");
        EXPECT_EQ(rows[1][8], "[0.7734, 0.9451]");
        EXPECT_EQ(rows[1][14], "12.5000");
        EXPECT_EQ(rows[1][15], english ? "mm" : "мм");
        EXPECT_EQ(rows[2][0], "rings.png");
        EXPECT_EQ(rows[2][8], "—");  // no interval below five segments' worth
        EXPECT_EQ(rows[2][14], "");  // no scale
    }
    // An empty list still gives the header row.
    EXPECT_EQ(records_of(measurements_csv({}, true)).size(), 1u);
}

}  // namespace
}  // namespace vantrel
