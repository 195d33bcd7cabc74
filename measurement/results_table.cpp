/*
 * Turns a measurement's results into text for other programs, as tab-separated rows or as CSV.
 * Both writers pass their cells to append_row with their own separator, row end and cell
 * formatter, so escaping is applied to headers and values alike. The tab-separated text leaves out
 * the summary rows of what is absent, while the CSV keeps its columns and leaves such cells empty.
 * photo_pixels converts a position from the working copy to the file's pixels, the coordinates in
 * which ChainResults holds its points.
 */
#include "measurement/results_table.h"

#include <initializer_list>

#include "measurement/fixed_decimal.h"
#include "measurement/result_headers.h"
#include "measurement/reading_texts.h"
#include "measurement/result_summary.h"

namespace vantrel {

namespace {

// The boxes' four decimals without their padding. Not format_value itself:
// printf takes the decimal separator from the C locale, and what is copied
// or saved has a decimal point in every language.
std::string value_text(double value)
{
    return fixed_decimal(value, 4);
}

// A cell of tab-separated text can't hold a tab or a line break.
std::string tsv_cell(std::string_view cell)
{
    std::string text(cell);
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// "Масштаб (пикс. снимка на единицу)" with its unit: "… на мм)"; "… (in units)" → "… (mm)".
std::string with_unit(std::string_view header, const std::string& unit)
{
    std::string text(header);
    // "in units" must be tried before "unit", which it contains: the other way round, "(in units)"
    // with mm would become "(in mms)". The first phrase found ends the search, and a header with
    // none of them comes back unchanged.
    for (const std::string_view general : {"единицу", "в единицах", "in units", "unit"}) {
        const std::size_t at = text.rfind(general);
        if (at != std::string::npos)
            return text.replace(at, general.size(), unit);
    }
    return text;
}

std::string whole(double value)
{
    return fixed_decimal(value, 0);
}

// One row of a table: each cell made fit for the format, the cells
// separated, the row ended.
void append_row(std::string& out, std::initializer_list<std::string> cells, char separator,
                const char* row_end, std::string (*format_cell)(std::string_view))
{
    bool first = true;
    for (const std::string& cell : cells) {
        if (!first)
            out += separator;
        // Only the cell goes through the formatter. The separator is added outside it, or the
        // formatter would blank or quote it as part of the text.
        out += format_cell(cell);
        first = false;
    }
    out += row_end;
}

}  // namespace

PhotoColumnHeaders photo_column_headers(bool english)
{
    // The views point at string literals in the constant header tables, so they stay valid for the
    // whole run.
    return {result_headers(english).photo_x, result_headers(english).photo_y};
}

std::string_view picture_column_header(bool english)
{
    return result_headers(english).picture;
}

PointF photo_pixels(PointF working, int working_width, int working_height, int file_width,
                    int file_height)
{
    if (file_width <= 0 || file_height <= 0 || working_width <= 0 || working_height <= 0)
        return working;
    const double sx = double(file_width) / working_width, sy = double(file_height) / working_height;
    // The half steps move from a pixel's index to its centre and back. With a file four times as
    // wide, working x = 0 becomes 0.5 * 4 - 0.5 = 1.5, the middle of file pixels 0 to 3; plain
    // scaling would give 0.
    return {(working.x + 0.5) * sx - 0.5, (working.y + 0.5) * sy - 0.5};
}

std::string results_text(const ChainResults& results, bool english)
{
    const ResultHeaders& h = result_headers(english);
    std::string out;
    const auto row = [&out](std::initializer_list<std::string> cells) {
        append_row(out, cells, '\t', "\n", &tsv_cell);
    };
    row({h.picture, results.picture});
    if (!results.student.empty())
        row({h.student, results.student});
    row({h.points, std::to_string(results.photo_points.size())});
    if (results.values) {
        row({h.variance, value_text(results.values->variance)});
        row({h.mean, value_text(results.values->mean)});
        row({h.coef, value_text(results.values->coef)});
    }
    // In the photograph's pixels: what compares across screens.
    if (const std::optional<PhotoSteps> steps = photo_steps_of_points(results.photo_points)) {
        row({h.photo_mean, value_text(steps->mean)});
        row({h.photo_spread, value_text(steps->spread)});
        // Nested under the steps, so a chain without a segment shows no scale row here even when a
        // scale is set. spacing_cells differs: it gives the scale and the unit without steps too.
        if (results.scale) {
            const std::string unit = unit_name(results.scale->unit, english);
            row({with_unit(h.scale, unit), value_text(results.scale->pixels_per_unit)});
            // Pixels divided by pixels per unit give units: a mean of 50 px at 10 px per mm is 5
            // mm.
            row({with_unit(h.scaled_mean, unit), value_text(steps->mean / results.scale->pixels_per_unit)});
            row({with_unit(h.scaled_spread, unit), value_text(steps->spread / results.scale->pixels_per_unit)});
        }
    }
    if (results.reading) {
        for (const ReadingRow& reading : reading_rows(*results.reading, english))
            row({reading.label, reading.value});
    }
    out += '\n';
    const bool rescaled = results.rescaled.has_value();
    if (rescaled)
        row({h.segment, h.length, h.rescaled});
    else
        row({h.segment, h.length});
    for (std::size_t i = 0; i < results.lengths.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const std::string length = fixed_decimal(results.lengths[i], 4);
        if (rescaled)
            row({number, length, whole(results.rescaled->at(i))});
        else
            row({number, length});
    }
    return out;
}

std::string csv_field(std::string_view text)
{
    // The emptiness check must come before front() and back(), which are undefined on an empty
    // view.
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote is written twice, so a"b leaves as "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

SpacingCells spacing_cells(const ChainResults& results, bool english)
{
    SpacingCells cells;
    const std::optional<PhotoSteps> steps = photo_steps_of_points(results.photo_points);
    if (steps) {
        cells.photo_mean = value_text(steps->mean);
        cells.photo_spread = value_text(steps->spread);
    }
    if (results.scale) {
        cells.scale = value_text(results.scale->pixels_per_unit);
        cells.unit = unit_name(results.scale->unit, english);
        // The scaled steps need both a segment and a scale; with either missing, their cells stay
        // the empty strings they began as.
        if (steps) {
            cells.scaled_mean = value_text(steps->mean / results.scale->pixels_per_unit);
            cells.scaled_spread = value_text(steps->spread / results.scale->pixels_per_unit);
        }
    }
    return cells;
}

std::string results_csv(const ChainResults& results, bool english)
{
    const ResultHeaders& h = result_headers(english);
    std::string out = "\xEF\xBB\xBF";  // so that spreadsheets read the file as UTF-8
    const auto row = [&out](std::initializer_list<std::string> cells) {
        append_row(out, cells, ',', "\r\n", &csv_field);
    };
    // The reading's labels are the same whatever its figures.
    const std::vector<ReadingRow> labels = reading_rows(CoefficientFigures{}, english);
    // Without a reading, blank rows stand in for it, as many as there are labels, so that
    // reading[0] to reading[3] below stay valid and the cells are empty.
    const std::vector<ReadingRow> reading =
        results.reading ? reading_rows(*results.reading, english) : std::vector<ReadingRow>(labels.size());
    // The same 22 columns, in the same order, are written by both row calls below; a column added
    // or moved here must change in each. The unit has its own column instead of being put into the
    // headers, so the header row does not depend on the scale.
    row({h.picture, h.points, h.point, h.photo_x, h.photo_y, h.segment, h.length, h.rescaled,
         h.variance, h.mean, h.coef, labels[0].label, labels[1].label, labels[2].label, labels[3].label,
         h.photo_mean, h.photo_spread, h.scale, h.unit, h.scaled_mean, h.scaled_spread, h.student});

    const std::size_t n = results.photo_points.size();
    const std::string count = std::to_string(n);
    std::string variance, mean, coef;
    if (results.values) {
        variance = value_text(results.values->variance);
        mean = value_text(results.values->mean);
        coef = value_text(results.values->coef);
    }
    // Bound by position: the names must follow the field order of SpacingCells. All six are
    // strings, so a mismatch would compile and put values under the wrong headers.
    const auto [photo_mean, photo_spread, scale, unit, scaled_mean, scaled_spread] = spacing_cells(results, english);
    if (n == 0)  // still says which picture and that nothing was measured
        row({results.picture, count, "", "", "", "", "", "", variance, mean, coef, reading[0].value,
             reading[1].value, reading[2].value, reading[3].value, photo_mean, photo_spread, scale, unit,
             scaled_mean, scaled_spread, results.student});
    for (std::size_t i = 0; i < n; ++i) {
        const PointF& p = results.photo_points[i];
        std::string segment, length, rescaled;
        // A segment is written on the row of the point it starts from. With three points and two
        // lengths, rows 1 and 2 carry segments and row 3 leaves those cells blank.
        if (i < results.lengths.size()) {
            segment = std::to_string(i + 1);
            length = fixed_decimal(results.lengths[i], 4);
            if (results.rescaled)
                rescaled = whole(results.rescaled->at(i));
        }
        row({results.picture, count, std::to_string(i + 1), fixed_decimal(p.x, 2),
             fixed_decimal(p.y, 2), segment, length, rescaled, variance, mean, coef, reading[0].value,
             reading[1].value, reading[2].value, reading[3].value, photo_mean, photo_spread, scale, unit,
             scaled_mean, scaled_spread, results.student});
    }
    return out;
}

}  // namespace vantrel
