/*
 * Derives a photograph's scale from one line of known length, and uses it to word the steps in
 * millimetres or centimetres.
 */
#include "measurement/photo_scale.h"

#include <cmath>

#include "measurement/reading_texts.h"

namespace vantrel {

std::optional<PhotoScale> photo_scale(double line_pixels, double length, LengthUnit unit)
{
    if (!std::isfinite(line_pixels) || !std::isfinite(length) || line_pixels < kShortestScaleLine || length <= 0.0)
        return std::nullopt;
    // A line of 200 pixels over 50 mm gives 4 pixels per mm. A tiny length can overflow the
    // division (100 / 1e-308 is infinite), so the quotient is checked as well as the inputs.
    const double per_unit = line_pixels / length;
    if (!std::isfinite(per_unit) || per_unit <= 0.0)
        return std::nullopt;
    return PhotoScale{per_unit, unit};
}

std::string unit_name(LengthUnit unit, bool english)
{
    if (unit == LengthUnit::cm)
        return english ? "cm" : "см";
    return english ? "mm" : "мм";
}

std::string scaled_steps_text(const PhotoSteps& steps, const PhotoScale& scale, bool english)
{
    // Dividing by the scale turns pixels into units, so the scale must not be zero: 42 pixels at
    // 10 per mm read 4.2.
    const auto n = [english, &scale](double pixels) {
        return format_number(pixels / scale.pixels_per_unit, 1, !english, true);
    };
    const std::string unit = unit_name(scale.unit, english);
    return english ? "In " + unit + ": step " + n(steps.mean) + ", spread " + n(steps.spread)
                   : "В " + unit + ": шаг " + n(steps.mean) + ", разброс " + n(steps.spread);
}

std::string steps_line(const PhotoSteps& steps, const std::optional<PhotoScale>& scale, bool english)
{
    std::string line = photo_steps_text(steps, english);
    if (!scale)
        return line;
    // «… пикс.» ends with its own full stop.
    return line + (line.back() == '.' ? " " : ". ") + scaled_steps_text(steps, *scale, english);
}

}  // namespace vantrel
