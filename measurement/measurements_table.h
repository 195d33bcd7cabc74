#pragma once

#include <string>
#include <vector>

#include "measurement/measurement_record.h"

namespace vantrel {

// The lesson's measurements as a table: the list on screen and the file
// "Export all" writes, one row per measurement.

// The list's columns: picture, student, points, P, its 95 % interval, the
// reading, the time; and a measurement's cells under them, in the
// interface's language (P and the interval with two decimals, as the line
// over the canvas gives them; "—" where there is none).
std::vector<std::string> measurement_columns(bool english);
std::vector<std::string> measurement_cells(const MeasurementRecord& record, bool english);

// A CSV file as results_csv writes one (UTF-8 with a byte-order mark, a
// header row, commas, decimal points, CRLF), one row per measurement: the
// picture, who measured, the date and time, the number of points, the
// three values, the reading's four figures, the steps in the photograph
// and the scale with the steps in its unit (empty without one).
std::string measurements_csv(const std::vector<MeasurementRecord>& records, bool english);

}  // namespace vantrel
