#pragma once

#include <string>
#include <string_view>

#include "measurement/coefficient_reading.h"

namespace vantrel {

// The table `vantrel --report` prints: tab-separated, a header row, then
// one row per measurement file with its number of segments, P, the ends of
// P's interval, the p-value and the reading in one word. Numbers have four
// decimals and a decimal point whatever the locale; a figure that does not
// exist is an empty cell.

// The header row, with its line end.
std::string report_header();

// The reading in one word: "regular" (either strength), "random",
// "clustered" or "too-few"; empty for Verdict::none, which has no row.
std::string_view reading_word(Verdict verdict);

// One file's row, with its line end; `figures` has a coefficient.
std::string report_row(std::string_view file, const CoefficientFigures& figures);

// One file that has no row: "vantrel: FILE: REASON" and a line end.
std::string report_failure(std::string_view file, std::string_view reason);

// What one file adds: a row of the table, or a failure line for stderr.
struct ReportLine {
    std::string row;
    std::string failure;
};

// The file's text read as a chain (read_measurement_points), the lengths
// between its points in the photograph's pixels judged by
// coefficient_figures, and the result as a row; a failure line when the
// text holds no chain or its P can't be computed.
ReportLine report_line(std::string_view file, std::string_view text);

}  // namespace vantrel
