#include "measurement/coefficient_belt.h"

#include <algorithm>
#include <cmath>

#include "measurement/coefficient_belt_grid.h"

namespace vantrel {

namespace {

// Simulated by tools/make_coefficient_belt (belt_simulation.cpp), one row
// of ranges per number of segments of the grid.
constexpr Range kBelt[kBeltSegments.size()][kBeltSpreads] = {
#include "measurement/coefficient_belt_table.inc"
};

double inverse_root(double n) { return 1.0 / std::sqrt(n); }

}  // namespace

double belt_truth(std::size_t index)
{
    const double cv = belt_cv(index);
    return 1.0 - cv * cv;
}

std::vector<Range> belt_column(std::size_t segments)
{
    const double x = inverse_root(static_cast<double>(segments));
    std::vector<Range> column(kBeltSpreads);
    const auto after = std::upper_bound(kBeltSegments.begin(), kBeltSegments.end(),
                                        static_cast<long long>(segments));
    if (after == kBeltSegments.end()) {
        // Past the grid the ranges close in on the truth, linearly in 1 / sqrt(n).
        const double last = inverse_root(kBeltSegments.back());
        const double share = x / last;
        for (std::size_t i = 0; i < kBeltSpreads; ++i) {
            const double truth = belt_truth(i);
            const Range& far = kBelt[kBeltSegments.size() - 1][i];
            column[i] = {truth + (far.low - truth) * share, truth + (far.high - truth) * share};
        }
        return column;
    }
    const auto upper = static_cast<std::size_t>(after - kBeltSegments.begin());
    const std::size_t lower = upper == 0 ? 0 : upper - 1;
    const double x_lower = inverse_root(kBeltSegments[lower]);
    const double x_upper = inverse_root(kBeltSegments[upper]);
    const double share = lower == upper ? 0.0 : (x_lower - x) / (x_lower - x_upper);
    for (std::size_t i = 0; i < kBeltSpreads; ++i) {
        const Range& a = kBelt[lower][i];
        const Range& b = kBelt[upper][i];
        column[i] = {a.low + (b.low - a.low) * share, a.high + (b.high - a.high) * share};
    }
    return column;
}

Range invert_belt(const std::vector<Range>& column, double coef)
{
    const std::size_t last = column.size() - 1;
    // Where a belt edge crosses the coefficient between spreads i - 1 and i.
    const auto crossing = [&](std::size_t i, double edge_before, double edge_at) {
        if (edge_before == edge_at)
            return belt_truth(i);
        const double share = (edge_before - coef) / (edge_before - edge_at);
        return belt_truth(i - 1) + (belt_truth(i) - belt_truth(i - 1)) * share;
    };

    // The low end: the smallest truth whose range still reaches up to coef.
    double low = belt_truth(last);
    for (std::size_t i = last; i > 0; --i) {
        if (column[i].high < coef && column[i - 1].high >= coef) {
            low = crossing(i, column[i - 1].high, column[i].high);
            break;
        }
    }
    if (column[last].high >= coef)
        low = belt_truth(last);

    // The high end: the largest truth whose range still reaches down to coef.
    double high = belt_truth(last);
    for (std::size_t i = 0; i <= last; ++i) {
        if (column[i].low <= coef) {
            high = i == 0 ? belt_truth(0) : crossing(i, column[i - 1].low, column[i].low);
            break;
        }
    }
    return {std::min(low, high), std::max(low, high)};
}

Range belt_interval(double coef, std::size_t segments)
{
    return invert_belt(belt_column(segments), coef);
}

}  // namespace vantrel
