#include "measurement/belt_simulation.h"

#include <algorithm>

#include "measurement/coefficient_belt_grid.h"
#include "measurement/coefficient_reading.h"
#include "measurement/seeded_random.h"

namespace vantrel {

std::uint64_t belt_seed(int segments, std::size_t spread_index)
{
    return mix64(0x42656c7453656564ULL ^ (static_cast<std::uint64_t>(segments) << 16) ^ spread_index);
}

std::vector<double> simulated_coefficients(int segments, GapFamily family, double cv,
                                           std::uint64_t seed, int chains)
{
    GapDraws gaps(family, cv, seed);
    std::vector<double> coefficients;
    coefficients.reserve(static_cast<std::size_t>(chains));
    for (int c = 0; c < chains; ++c) {
        double sum = 0.0, squares = 0.0;
        for (int i = 0; i < segments; ++i) {
            const double gap = gaps.next();
            sum += gap;
            squares += gap * gap;
        }
        coefficients.push_back(coefficient_of_sums(segments, sum, squares));
    }
    std::sort(coefficients.begin(), coefficients.end());
    return coefficients;
}

std::vector<Range> simulate_belt_column(int segments)
{
    std::vector<Range> column(kBeltSpreads);
    for (std::size_t i = 0; i < kBeltSpreads; ++i) {
        // Lognormal gaps of one CV scatter more than gamma gaps, being
        // more skewed: the belt holds both, so that it does not lean on
        // the gaps' exact shape.
        const Range gamma = central_range(
            simulated_coefficients(segments, GapFamily::gamma, belt_cv(i),
                                   belt_seed(segments, i), belt_chains(segments)),
            kBeltTailPerMille);
        const Range lognormal = central_range(
            simulated_coefficients(segments, GapFamily::lognormal, belt_cv(i),
                                   ~belt_seed(segments, i), belt_chains(segments)),
            kBeltTailPerMille);
        column[i] = {std::min(gamma.low, lognormal.low), std::max(gamma.high, lognormal.high)};
    }
    // From the widest spread up: neither end may rise with the spread.
    for (std::size_t i = kBeltSpreads - 1; i-- > 0;) {
        column[i].low = std::max(column[i].low, column[i + 1].low);
        column[i].high = std::max(column[i].high, column[i + 1].high);
    }
    return column;
}

}  // namespace vantrel
