#pragma once

#include <string>
#include <vector>

#include "measurement/results_table.h"

namespace vantrel {

// A moment on the computer's clock, as a lesson's list shows it.
struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
// "2026-12-17" and "09:05".
std::string iso_date(const LocalTime& time);
std::string clock_time(const LocalTime& time);

// A finished measurement (its chain straightened, its values and reading
// worked out) as the lesson's list keeps it: what the student's results
// said then, and when.
struct MeasurementRecord {
    ChainResults results;
    LocalTime taken;
};

// The lengths between its points in the photograph's own pixels, which its
// reading was worked out from.
std::vector<double> photo_lengths(const MeasurementRecord& record);

// The coefficient, not-a-number when the record has none.
double record_coefficient(const MeasurementRecord& record);

}  // namespace vantrel
