#pragma once

#include <string>

namespace vantrel {

// The three value boxes, and what the tooltip of each says it measures and
// in which unit: the variance and the mean are in tens of pixels of the
// band, which spans 0.8 of the canvas's width, so they change with the
// window; only the periodicity coefficient, free of any scale, compares
// across pictures and computers.
enum class ValueBox { variance, mean, coefficient };

std::string value_tip(ValueBox box, bool english);

}  // namespace vantrel
