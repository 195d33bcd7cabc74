/*
 * Lays measurements out as text cells in two forms: rounded ones for the list on screen, and a CSV
 * with four-decimal values. Headings and cells are matched only by position, so a column added,
 * moved or dropped in one must change in the other as well. The reading's figures are taken as the
 * record holds them and aren't worked out again.
 */
#include "measurement/measurements_table.h"

#include <cmath>
#include <initializer_list>

#include "measurement/fixed_decimal.h"
#include "measurement/reading_texts.h"
#include "measurement/result_headers.h"
#include "measurement/result_summary.h"

namespace vantrel {

namespace {

constexpr const char* kNone = "—";

std::string prose(double value, bool english)
{
    return format_number(value, 2, !english, true);
}

// Each cell goes through csv_field on its own, and commas stand only between cells, so no trailing
// comma adds an empty column.
void append_row(std::string& out, const std::vector<std::string>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csv_field(cells[i]);
    }
    out += "\r\n";
}

std::string four_decimals(double value)
{
    return fixed_decimal(value, 4);
}

}  // namespace

std::vector<std::string> measurement_columns(bool english)
{
    const ResultHeaders& h = result_headers(english);
    if (english)
        return {h.picture, h.student, "Points", "P", "95 % interval", "Reading", h.time};
    return {h.picture, h.student, "Точек", "P", "95 % интервал", "Вывод", h.time};
}

std::vector<std::string> measurement_cells(const MeasurementRecord& record, bool english)
{
    const ChainResults& results = record.results;
    std::string coef = kNone, interval = kNone, reading = kNone;
    // A reading whose coefficient is not a number is shown like no reading at all: the three cells
    // keep their dash. With a number, the interval alone may still be missing.
    if (results.reading && !std::isnan(results.reading->coef)) {
        coef = prose(results.reading->coef, english);
        if (results.reading->interval)
            interval = range_text(*results.reading->interval, english);
        reading = plain_verdict(results.reading->verdict, english);
    }
    return {results.picture, results.student, std::to_string(results.photo_points.size()), coef, interval,
            reading, clock_time(record.taken)};
}

std::string measurements_csv(const std::vector<MeasurementRecord>& records, bool english)
{
    const ResultHeaders& h = result_headers(english);
    // Only the labels of these rows are used, for the header; the figures passed in are empty. The
    // fixed order of reading_rows makes the values further down line up with them.
    const std::vector<ReadingRow> labels = reading_rows(CoefficientFigures{}, english);
    std::string out = "\xEF\xBB\xBF";  // so that spreadsheets read the file as UTF-8
    append_row(out, {h.picture, h.student, h.date, h.time, h.points, h.variance, h.mean, h.coef,
                     labels[0].label, labels[1].label, labels[2].label, labels[3].label, h.photo_mean,
                     h.photo_spread, h.scale, h.unit, h.scaled_mean, h.scaled_spread});
    for (const MeasurementRecord& record : records) {
        const ChainResults& results = record.results;
        std::vector<std::string> row{results.picture, results.student, iso_date(record.taken),
                                     clock_time(record.taken), std::to_string(results.photo_points.size())};
        if (results.values) {
            row.insert(row.end(), {four_decimals(results.values->variance), four_decimals(results.values->mean),
                                   four_decimals(results.values->coef)});
        } else {
            // Three blanks hold the places of variance, mean and coefficient; without them the
            // later cells would slide left under the wrong headings.
            row.insert(row.end(), 3, std::string());
        }
        // A record with no reading gets as many blank rows as there are labels. A finished CSV row
        // comes to 5 + 3 + 4 + 6 = 18 cells, like the header.
        const std::vector<ReadingRow> reading =
            results.reading ? reading_rows(*results.reading, english) : std::vector<ReadingRow>(labels.size());
        for (const ReadingRow& figure : reading)
            row.push_back(figure.value);
        const SpacingCells spacing = spacing_cells(results, english);
        row.insert(row.end(), {spacing.photo_mean, spacing.photo_spread, spacing.scale, spacing.unit,
                               spacing.scaled_mean, spacing.scaled_spread});
        append_row(out, row);
    }
    return out;
}

}  // namespace vantrel
