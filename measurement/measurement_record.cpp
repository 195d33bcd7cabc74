/*
 * Formats a record's date and time with leading zeros, and takes from its results the segment
 * lengths and the coefficient.
 */
#include "measurement/measurement_record.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "measurement/distance.h"

namespace vantrel {

namespace {

std::string two_digits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::string iso_date(const LocalTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
    return text;
}

std::string clock_time(const LocalTime& time)
{
    return two_digits(time.hour) + ":" + two_digits(time.minute);
}

std::vector<double> photo_lengths(const MeasurementRecord& record)
{
    return segment_lengths(record.results.photo_points);
}

double record_coefficient(const MeasurementRecord& record)
{
    // Not-a-number stands for a record without a reading, so a caller must test for it before
    // doing sums; pool_coefficients drops it.
    if (record.results.reading)
        return record.results.reading->coef;
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace vantrel
