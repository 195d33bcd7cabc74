/*
 * Reduces the straightened chain's lengths to a mean, a standard deviation and a coefficient, and
 * shows them with a histogram. calculation_phase keeps the results in state_ and, through
 * reading_state, asks for the reading phase that follows in a later tick.
 */
#include "analysis/statistics.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "analysis/histogram_plan.h"
#include "workspace/workspace.h"

namespace vantrel {

// Works in tenths of a length and divides by n, not n - 1. Lengths {100, 300} become 10 and 30:
// mean 20, deviation 10, coefficient 1 - 100 / 400 = 0.75.
ChainStatistics chain_statistics(const std::vector<double>& rescaled_lengths)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (rescaled_lengths.empty())
        return {nan, nan, nan};
    const double n = static_cast<double>(rescaled_lengths.size());
    double sum = 0.0;
    for (double length : rescaled_lengths)
        sum += length / 10.0;
    const double mean = sum / n;
    double squares = 0.0;
    for (double length : rescaled_lengths) {
        const double deviation = length / 10.0 - mean;
        squares += deviation * deviation;
    }
    const double std = std::sqrt(squares / n);
    const double coef = mean == 0.0 ? nan : 1.0 - (std * std) / (mean * mean);
    return {mean, std, coef};
}

// The special values are padded to the same ten characters that %10.4f gives.
std::string format_value(double value)
{
    char text[64];
    if (std::isnan(value))
        return "       nan";
    if (std::isinf(value))
        return value > 0 ? "       inf" : "      -inf";
    std::snprintf(text, sizeof text, "%10.4f", value);
    return text;
}

// Rebuilds the histogram and the three values; the boxes change only when
// the chain has been straightened since the last reset.
void Workspace::calculation_phase()
{
    auto& s = state_;
    const auto [page_width, page_height] = ui_.page_size();
    const char* title = histogram_title(session_.english != 0);
    ui_.show_histogram(plan_histogram(s.lengths, title, page_width, page_height));
    if (s.lengths_rescaled) {
        const ChainStatistics stats = chain_statistics(s.lengths);
        s.mean = stats.mean;
        s.std = stats.std;
        s.coef = stats.coef;
    }
    ui_.set_values(format_value(s.std * s.std), format_value(s.mean), format_value(s.coef));
    if (s.lengths_rescaled && !s.reading)
        s.reading_state = true;
    // Reached only if nothing above threw; otherwise the flag stays set and the next tick runs the
    // phase again.
    s.calculation_state = false;
}

}  // namespace vantrel
