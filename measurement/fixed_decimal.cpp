/*
 * Writes a double as text through std::to_chars, which ignores the locale.
 */
#include "measurement/fixed_decimal.h"

#include <charconv>
#include <cmath>

namespace vantrel {

std::string fixed_decimal(double value, int decimals)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // The largest double has 309 integer digits, leaving room for 89 decimals.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

}  // namespace vantrel
