#include "measurement/pooled_coefficients.h"

#include <algorithm>
#include <cmath>

#include "measurement/reading_texts.h"

namespace vantrel {

namespace {

std::string prose(double value, bool english)
{
    return format_number(value, 2, !english, true);
}

// "1 измерение", "3 измерения", "5 измерений", "21 измерение".
std::string measurements_in_russian(std::size_t count)
{
    const std::size_t last_two = count % 100, last = count % 10;
    const char* word = "измерений";
    if (last_two < 11 || last_two > 14) {
        if (last == 1)
            word = "измерение";
        else if (last >= 2 && last <= 4)
            word = "измерения";
    }
    return std::to_string(count) + " " + word;
}

}  // namespace

std::optional<PooledCoefficients> pool_coefficients(const std::vector<double>& coefficients)
{
    std::vector<double> numbers;
    std::copy_if(coefficients.begin(), coefficients.end(), std::back_inserter(numbers),
                 [](double value) { return std::isfinite(value); });
    if (numbers.empty())
        return std::nullopt;
    PooledCoefficients pooled;
    pooled.count = numbers.size();
    double sum = 0.0;
    for (double value : numbers)
        sum += value;
    pooled.mean = sum / numbers.size();
    if (numbers.size() > 1) {
        double squares = 0.0;
        for (double value : numbers)
            squares += (value - pooled.mean) * (value - pooled.mean);
        pooled.spread = std::sqrt(squares / (numbers.size() - 1));
    }
    const auto [lowest, highest] = std::minmax_element(numbers.begin(), numbers.end());
    pooled.lowest = *lowest;
    pooled.highest = *highest;
    return pooled;
}

std::string pooled_text(const std::string& picture, const PooledCoefficients& pooled, bool english)
{
    if (english) {
        return picture + ": " + std::to_string(pooled.count) +
               (pooled.count == 1 ? " measurement" : " measurements") + ", P from " +
               prose(pooled.lowest, true) + " to " + prose(pooled.highest, true) + ", mean " +
               prose(pooled.mean, true) + ", spread between students " + prose(pooled.spread, true);
    }
    return picture + ": " + measurements_in_russian(pooled.count) + ", P от " + prose(pooled.lowest, false) +
           " до " + prose(pooled.highest, false) + ", среднее " + prose(pooled.mean, false) +
           ", разброс между учениками " + prose(pooled.spread, false);
}

}  // namespace vantrel
