#pragma once

#include <string>

#include "measurement/coefficient_comparison.h"

namespace vantrel {

// What the comparison of chains A and B says, in one sentence of the
// interface's language: which is the more regular, or that the chains show
// no clear difference, with the difference in P and the test's p-value:
// «A регулярнее, чем B: разность P = +0,25 (p = 0,0030)».
std::string comparison_sentence(const CoefficientComparison& comparison, bool english);

}  // namespace vantrel
