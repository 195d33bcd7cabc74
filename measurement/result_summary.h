#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "measurement/coefficient_reading.h"
#include "measurement/point.h"

namespace vantrel {

// The spacing of a chain in the photograph's own pixels: the same chain
// gives the same figures on every screen and at every zoom, so a student
// can compare them across computers (the boxes' mean and variance are in
// tenths of the band's pixels, which depend on the window).
struct PhotoSteps {
    std::size_t segments = 0;
    double mean = 0.0;    // the mean length of a segment
    double spread = 0.0;  // the population standard deviation of the lengths
};

// Nothing without a segment.
std::optional<PhotoSteps> photo_steps(const std::vector<double>& photo_lengths);
std::optional<PhotoSteps> photo_steps_of_points(const std::vector<PointF>& photo_points);

// «Средний шаг на снимке: 41,3 пикс., разброс 12,0 пикс.» and its English
// twin: one decimal, a comma in Russian prose.
std::string photo_steps_text(const PhotoSteps& steps, bool english);

// The coefficient and its 95 % interval with two decimals, as a student
// reads them beside the reading: «P = 0,87 (95 %: 0,77–0,95)». Below five
// segments there is no interval, and the coefficient stands alone; a
// negative end reads "from … to …" rather than a dash between minus signs.
std::string interval_text(const CoefficientFigures& figures, bool english);
// The interval's ends alone, as interval_text writes them: «0,77–0,95»,
// «от −1,73 до −0,50».
std::string range_text(const Range& range, bool english);

// The reading in a fourteen-year-old's words (the p-value is left to the
// tooltip and the exports), then the coefficient and its interval:
// «Регулярнее случайного расположения: P = 0,87 (95 %: 0,77–0,95)».
// Empty when there is no coefficient.
std::string reading_headline(const CoefficientFigures& figures, bool english);

}  // namespace vantrel
