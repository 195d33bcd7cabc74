#pragma once

#include <string>

namespace vantrel {

// Fixed point with the given number of decimals and a decimal point
// whatever the locale; "nan", "inf" and "-inf" where not finite.
std::string fixed_decimal(double value, int decimals);

}  // namespace vantrel
