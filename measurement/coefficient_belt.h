#pragma once

#include <cstddef>
#include <vector>

#include "measurement/value_range.h"

namespace vantrel {

// The 95 % interval of a chain's coefficient, read from a confidence belt:
// for each spread of the gaps, where the coefficient of chains of this many
// gamma- or lognormal-distributed gaps falls in 95 % of them (simulated in
// advance, see
// coefficient_belt_grid.h). The interval holds every true coefficient,
// 1 - CV^2, whose range holds the chain's. Checked by simulation for gamma
// and lognormal gaps, it holds the truth in at least 93 % of chains from 5
// segments on (bench/coverage_bench.cpp).

// The belt for `segments` segments (at least 5): one range per spread of
// the grid, in the grid's order.
std::vector<Range> belt_column(std::size_t segments);

// The interval a column gives the coefficient `coef`. Where the chain is
// more uneven than the belt's widest spread reaches, an end stops at that
// spread's coefficient, 1 - 3^2 = -8.
Range invert_belt(const std::vector<Range>& column, double coef);

// The interval for a chain of `segments` segments (at least 5).
Range belt_interval(double coef, std::size_t segments);

// The true coefficient of gaps of the grid's spread `index`: 1 - CV^2.
double belt_truth(std::size_t index);

}  // namespace vantrel
