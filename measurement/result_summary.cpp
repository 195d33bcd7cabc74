/*
 * Reduces a chain's segment lengths to a mean and a spread, and words these figures and the
 * coefficient's for the reader. Points are first turned into lengths, so both photo_steps
 * functions share one calculation. The headline is built from plain_verdict and interval_text,
 * which in turn uses range_text; their numbers go through prose, which picks the decimal comma for
 * Russian and the typographic minus.
 */
#include "measurement/result_summary.h"

#include <cmath>

#include "measurement/distance.h"
#include "measurement/reading_texts.h"

namespace vantrel {

namespace {

std::string prose(double value, int decimals, bool english)
{
    return format_number(value, decimals, !english, true);
}

}  // namespace

std::optional<PhotoSteps> photo_steps(const std::vector<double>& photo_lengths)
{
    if (photo_lengths.empty())
        return std::nullopt;
    const double n = static_cast<double>(photo_lengths.size());
    double sum = 0.0;
    for (double length : photo_lengths)
        sum += length;
    const double mean = sum / n;
    double squares = 0.0;
    for (double length : photo_lengths)
        squares += (length - mean) * (length - mean);
    // Divides by n, not n - 1, so a single segment has spread 0. Lengths 3 and 5 give mean 4,
    // squares 2 and spread 1.
    return PhotoSteps{photo_lengths.size(), mean, std::sqrt(squares / n)};
}

std::optional<PhotoSteps> photo_steps_of_points(const std::vector<PointF>& photo_points)
{
    return photo_steps(segment_lengths(photo_points));
}

std::string photo_steps_text(const PhotoSteps& steps, bool english)
{
    return english ? "Mean step in the photograph: " + prose(steps.mean, 1, true) + " px, spread " +
                         prose(steps.spread, 1, true) + " px"
                   : "Средний шаг на снимке: " + prose(steps.mean, 1, false) + " пикс., разброс " +
                         prose(steps.spread, 1, false) + " пикс.";
}

std::string interval_text(const CoefficientFigures& figures, bool english)
{
    std::string text = "P = " + prose(figures.coef, 2, english);
    if (!figures.interval)
        return text;
    return text + " (95 %: " + range_text(*figures.interval, english) + ")";
}

std::string range_text(const Range& range, bool english)
{
    const std::string low = prose(range.low, 2, english), high = prose(range.high, 2, english);
    // The sign is tested before rounding, so an end of -0.001 already chooses the worded form.
    if (range.low < 0.0 || range.high < 0.0)
        return english ? "from " + low + " to " + high : "от " + low + " до " + high;
    return low + "–" + high;
}

std::string reading_headline(const CoefficientFigures& figures, bool english)
{
    if (figures.verdict == Verdict::none || std::isnan(figures.coef))
        return {};
    return plain_verdict(figures.verdict, english) + ": " + interval_text(figures, english);
}

}  // namespace vantrel
