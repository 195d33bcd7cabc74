#pragma once

#include <string>

#include "measurement/coefficient_comparison.h"

namespace vantrel {

struct MeasurementRecord;

// What the comparison of chains A and B says, in one sentence of the
// interface's language: which is the more regular, or that the chains show
// no clear difference, with the difference in P and the test's p-value:
// «A регулярнее, чем B: разность P = +0,25 (p = 0,0030)».
std::string comparison_sentence(const CoefficientComparison& comparison, bool english);

// What one of the two measurements is, over the chart:
// «A — flower.jpg, Анна: P = 0,87 (95 %: 0,77–0,95)».
std::string comparison_legend(const char* letter, const MeasurementRecord& record, bool english);

}  // namespace vantrel
