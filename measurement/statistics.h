#pragma once

#include <string>
#include <vector>

namespace vantrel {

// Mean and population standard deviation of the lengths in units of ten
// pixels, and the periodicity coefficient 1 - std^2 / mean^2. Not-a-number
// where they are undefined (no lengths; a zero mean for the coefficient).
struct ChainStatistics {
    double mean = 0.0;
    double std = 0.0;
    double coef = 0.0;
};

ChainStatistics chain_statistics(const std::vector<double>& rescaled_lengths);

// Fixed point, four decimals, right-aligned in ten characters; "nan" for
// not-a-number whatever its sign bit.
std::string format_value(double value);

}  // namespace vantrel
