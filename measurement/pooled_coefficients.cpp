/*
 * Sums up coefficients measured on the same picture as a count, range, mean and spread, and puts
 * the result in words. pooled_by_picture groups records by picture name, hands each group to
 * pool_coefficients and turns what comes back into a line. A record without a coefficient travels
 * along as not-a-number and drops out in the pooling.
 */
#include "measurement/pooled_coefficients.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "measurement/measurement_record.h"
#include "measurement/reading_texts.h"
#include "measurement/russian_count.h"

namespace vantrel {

namespace {

std::string prose(double value, bool english)
{
    return format_number(value, 2, !english, true);
}

}  // namespace

std::optional<PooledCoefficients> pool_coefficients(const std::vector<double>& coefficients)
{
    // Infinite values are left out too, since one of them would spoil the mean. The count covers
    // only what remains.
    std::vector<double> numbers;
    std::copy_if(coefficients.begin(), coefficients.end(), std::back_inserter(numbers),
                 [](double value) { return std::isfinite(value); });
    // With no numbers left the mean would divide by zero, and minmax_element would return end
    // iterators, which must not be dereferenced.
    if (numbers.empty())
        return std::nullopt;
    PooledCoefficients pooled;
    pooled.count = numbers.size();
    double sum = 0.0;
    for (double value : numbers)
        sum += value;
    pooled.mean = sum / numbers.size();
    // For 0.7, 0.8 and 0.9 the mean is 0.8, the squares add up to 0.02 and the spread is √(0.02 /
    // 2) = 0.1. A single value would divide by zero here, so its spread stays 0.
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
    return picture + ": " + russian_count(pooled.count, "измерение", "измерения", "измерений") + ", P от " + prose(pooled.lowest, false) +
           " до " + prose(pooled.highest, false) + ", среднее " + prose(pooled.mean, false) +
           ", разброс между учениками " + prose(pooled.spread, false);
}

std::vector<std::string> pooled_by_picture(const std::vector<const MeasurementRecord*>& records, bool english)
{
    std::vector<std::string> pictures;
    std::map<std::string, std::vector<double>> coefficients;
    for (const MeasurementRecord* record : records) {
        const std::string& picture = record->results.picture;
        // Must come before the push below, because operator[] creates the key. The vector keeps
        // the order of first appearance, which the map, sorted by name, would lose.
        if (!coefficients.count(picture))
            pictures.push_back(picture);
        coefficients[picture].push_back(record_coefficient(*record));
    }
    std::vector<std::string> lines;
    for (const std::string& picture : pictures) {
        if (const auto pooled = pool_coefficients(coefficients[picture]))
            lines.push_back(pooled_text(picture, *pooled, english));
    }
    return lines;
}

}  // namespace vantrel
