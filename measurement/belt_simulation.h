#pragma once

#include <vector>

#include "measurement/gap_draws.h"
#include "measurement/value_range.h"

namespace vantrel {

// One column of the coefficient's confidence belt, simulated: for chains of
// `segments` gaps at each CV of the grid (in grid order), the range holding
// the central 95 % of their coefficients, for gamma and lognormal gaps alike. Both ends are
// made to fall steadily as the CV grows, as they do in truth, so that noise
// in the simulation cannot make the belt fold back on itself.
std::vector<Range> simulate_belt_column(int segments);

// The coefficients of `chains` chains of `segments` gaps of one family and
// CV, sorted.
std::vector<double> simulated_coefficients(int segments, GapFamily family, double cv,
                                           std::uint64_t seed, int chains);

}  // namespace vantrel
