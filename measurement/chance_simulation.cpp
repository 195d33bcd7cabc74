#include "measurement/chance_simulation.h"

#include <algorithm>
#include <cmath>

#include "measurement/chance_grid.h"
#include "measurement/coefficient_reading.h"

namespace vantrel {

std::vector<double> simulate_chance_row(int segments, int chains)
{
    const std::vector<double> sorted =
        random_chain_coefficients(static_cast<std::size_t>(segments), chance_seed(segments), chains);
    const double m = static_cast<double>(sorted.size());
    const double mean = chance_mean(segments);
    const double sd = chance_sd(segments);
    std::vector<double> row(kChanceQuantiles);
    for (std::size_t j = 0; j < kChanceQuantiles; ++j) {
        // The place, counted from 0, of the chain at the probability: from
        // the nearer end, so that a small tail is not lost in rounding.
        const double tail = chance_tail(j) * (m + 1.0);
        const double place =
            std::clamp(j <= kChanceMedianIndex ? tail - 1.0 : m - tail, 0.0, m - 1.0);
        const auto below = static_cast<std::size_t>(place);
        const std::size_t above = std::min(below + 1, sorted.size() - 1);
        const double share = place - static_cast<double>(below);
        const double quantile = sorted[below] + (sorted[above] - sorted[below]) * share;
        row[j] = (quantile - mean) / sd;
    }
    return row;
}

double normal_quantile(double p)
{
    // Bisection on the distribution function: slow, but exact to the last
    // bits and the same everywhere; only the table's tool calls it.
    double low = -40.0, high = 40.0;
    for (int i = 0; i < 200 && low < high; ++i) {
        const double middle = 0.5 * (low + high);
        if (middle == low || middle == high)
            break;
        if (0.5 * std::erfc(-middle / std::sqrt(2.0)) < p)
            low = middle;
        else
            high = middle;
    }
    return 0.5 * (low + high);
}

std::vector<double> normal_chance_row()
{
    std::vector<double> row(kChanceQuantiles);
    for (std::size_t j = 0; j < kChanceQuantiles; ++j) {
        const double z = normal_quantile(chance_tail(j));
        row[j] = j <= kChanceMedianIndex ? z : -z;
    }
    row[kChanceMedianIndex] = 0.0;
    return row;
}

}  // namespace vantrel
