#pragma once

#include <optional>
#include <string>

#include "measurement/result_summary.h"

namespace vantrel {

// How long the photograph's pixels are in the world, from a line the
// student drew over something of known length (a ruler in the picture):
// with it the steps read in millimetres or centimetres.
enum class LengthUnit { mm, cm };

struct PhotoScale {
    double pixels_per_unit = 0.0;  // photograph pixels in one unit
    LengthUnit unit = LengthUnit::mm;
    friend bool operator==(const PhotoScale&, const PhotoScale&) = default;
};

// What the student types for the line drawn: its length and unit.
struct KnownLength {
    double length = 0.0;
    LengthUnit unit = LengthUnit::mm;
};

// The shortest line a scale is taken from, in the photograph's pixels:
// shorter, a pixel's error is more than a tenth of the length.
constexpr double kShortestScaleLine = 10.0;

// The scale from a line `line_pixels` long in the photograph over a known
// `length` in `unit`; nothing for a line too short or a length that is not
// a positive number.
std::optional<PhotoScale> photo_scale(double line_pixels, double length, LengthUnit unit);

// "мм"/"mm", "см"/"cm".
std::string unit_name(LengthUnit unit, bool english);

// «В мм: шаг 4,2, разброс 1,5» and its English twin: one decimal.
std::string scaled_steps_text(const PhotoSteps& steps, const PhotoScale& scale, bool english);

// The steps in the photograph's pixels, then, with a scale, in its unit:
// «Средний шаг на снимке: 41,3 пикс., разброс 12,0 пикс. В мм: шаг 4,1, разброс 1,2».
std::string steps_line(const PhotoSteps& steps, const std::optional<PhotoScale>& scale, bool english);

}  // namespace vantrel
