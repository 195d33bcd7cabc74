/*
 * Turns a measurement file's text into one tab-separated row of figures or one failure line, never
 * both. report_line parses the text, measures the segments, has the coefficient worked out and
 * checks it; the first step that fails decides the reason. Names and reasons pass through
 * one_line, so each result stays on a single line and a name can't shift the columns.
 */
#include "measurement/measurement_report.h"

#include <cmath>
#include <optional>
#include <vector>

#include "measurement/distance.h"
#include "measurement/measurement_file.h"
#include "measurement/reading_texts.h"

namespace vantrel {

namespace {

// A tab or a line break in a file's name would split its row or its
// failure line; it is shown as a space.
std::string one_line(std::string_view text)
{
    std::string line(text);
    for (char& c : line) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return line;
}

// Uses a plain hyphen for the minus, as data needs: −0.31234 is written -0.3123.
std::string figure(double value)
{
    return format_number(value, 4, false, false);
}

bool all_finite(const std::vector<double>& values)
{
    for (double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

}  // namespace

std::string report_header()
{
    return "file\tsegments\tP\tlow\thigh\tp\treading\n";
}

std::string_view reading_word(Verdict verdict)
{
    switch (verdict) {
    case Verdict::none:
        return {};
    case Verdict::too_few:
        return "too-few";
    case Verdict::regular_strong:
    case Verdict::regular:
        return "regular";
    case Verdict::random_like:
        return "random";
    case Verdict::clustered:
        return "clustered";
    }
    return {};
}

std::string report_row(std::string_view file, const CoefficientFigures& figures)
{
    // A missing interval or p-value leaves its cell empty but keeps the tabs, so a row has seven
    // cells, as report_header does.
    const auto& interval = figures.interval;
    return one_line(file) + '\t' + std::to_string(figures.segments) + '\t' + figure(figures.coef) +
           '\t' + (interval ? figure(interval->low) : "") + '\t' +
           (interval ? figure(interval->high) : "") + '\t' +
           (figures.p_value ? format_p_value(*figures.p_value, false, false) : "") + '\t' +
           std::string(reading_word(figures.verdict)) + '\n';
}

std::string report_failure(std::string_view file, std::string_view reason)
{
    return "vantrel: " + one_line(file) + ": " + one_line(reason) + '\n';
}

ReportLine report_line(std::string_view file, std::string_view text)
{
    const MeasurementPoints read = read_measurement_points(text);
    if (!read.problem.empty())
        return {{}, report_failure(file, read.problem)};
    const std::vector<double> lengths = segment_lengths(read.points);
    // Coordinates near the largest or smallest doubles give lengths, or
    // squares of lengths, beyond what a double holds.
    const char* const undefined = "P is undefined: the lengths are too large or too small to compute";
    // Checked first, so that coefficient_figures isn't handed infinite or not-a-number lengths.
    if (!all_finite(lengths))
        return {{}, report_failure(file, undefined)};
    const CoefficientFigures figures = coefficient_figures(lengths);
    // Finite lengths can still give no finite P: 1e200 squared is past the largest double, about
    // 1.8e308. A verdict of none has no word for the last cell, so it counts as a failure too.
    if (!std::isfinite(figures.coef) || figures.verdict == Verdict::none)
        return {{}, report_failure(file, undefined)};
    return {report_row(file, figures), {}};
}

}  // namespace vantrel
