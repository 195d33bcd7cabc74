#pragma once

#include <vector>

namespace vantrel {

// One row of the chance table, simulated: the quantiles of P for `chains`
// random chains of `segments` exponential gaps (segments >= 2), at the
// probabilities of chance_grid.h, as (P - mean) / sd. A quantile between
// two simulated chains is interpolated between them, the k-th smallest of
// m standing at probability k / (m + 1).
std::vector<double> simulate_chance_row(int segments, int chains);

// The row the table ends with: the standard normal law's quantiles at the
// same probabilities, where (P - mean) / sd tends for long chains.
std::vector<double> normal_chance_row();

// The standard normal law's quantile at probability p (0 < p < 1).
double normal_quantile(double p);

}  // namespace vantrel
