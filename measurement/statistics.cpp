/*
 * Reduces a chain's segment lengths to mean, spread and periodicity, and formats numbers for a
 * fixed-width column. The lengths are read twice, because the deviations need the finished mean.
 */
#include "measurement/statistics.h"

#include <cmath>
#include <cstdio>
#include <limits>


namespace vantrel {

ChainStatistics chain_statistics(const std::vector<double>& rescaled_lengths)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Returning here keeps the divisions by n below from being 0 / 0.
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
    // Lengths 10 and 30 become 1 and 3: mean 2, std 1, coefficient 1 - 1/4 = 0.75.
    const double coef = mean == 0.0 ? nan : 1.0 - (std * std) / (mean * mean);
    return {mean, std, coef};
}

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

}  // namespace vantrel
