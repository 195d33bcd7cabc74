#pragma once

#include <string>
#include <vector>

#include "measurement/results_table.h"

namespace vantrel {

// What a saved picture says under its histogram, so that it can be read
// away from the program (printed, or handed in): the picture's name, who
// measured, the date and the number of points; the three values; the reading with the
// coefficient's interval; the mean step in the photograph. Lines of
// UTF-8 in the interface's language; the values and the reading only once
// they are worked out.
std::vector<std::string> picture_caption(const ChainResults& results, bool english, const std::string& date);

}  // namespace vantrel
