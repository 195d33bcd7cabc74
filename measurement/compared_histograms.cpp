/*
 * Bins two chains on a common scale so that their shapes can be drawn together.
 * compared_histograms rejects chains without a positive sum, divides each by its mean, chooses one
 * width from the longest value of both and the larger count, then has shares fill the same bins
 * for each chain.
 */
#include "measurement/compared_histograms.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vantrel {

namespace {

// Must stay ascending: the first width that fits is taken as the narrowest, and the last is the
// fallback.
constexpr double kRoundWidths[] = {0.05, 0.1, 0.2, 0.25, 0.5, 1.0};
constexpr std::size_t kFewestBins = 5, kMostBins = 20;

// Needs a non-empty chain with a positive sum, which the caller has checked; otherwise this
// divides by zero.
std::vector<double> divided_by_mean(const std::vector<double>& lengths)
{
    const double mean = std::accumulate(lengths.begin(), lengths.end(), 0.0) / lengths.size();
    std::vector<double> divided;
    for (double length : lengths)
        divided.push_back(length / mean);
    return divided;
}

std::vector<double> shares(const std::vector<double>& divided, double width, std::size_t bins)
{
    std::vector<double> share(bins, 0.0);
    for (double value : divided) {
        // Adding 0.5 before truncating picks the nearest centre: at width 0.25, 0.9 gives 4.1 and
        // so bin 4, centred on 1.
        const auto bin = static_cast<std::size_t>(value / width + 0.5);
        share[std::min(bin, bins - 1)] += 1.0 / divided.size();
    }
    return share;
}

}  // namespace

ComparedHistograms compared_histograms(const std::vector<double>& lengths_a,
                                       const std::vector<double>& lengths_b)
{
    const auto positive_sum = [](const std::vector<double>& lengths) {
        return std::accumulate(lengths.begin(), lengths.end(), 0.0) > 0.0;
    };
    if (lengths_a.empty() || lengths_b.empty() || !positive_sum(lengths_a) || !positive_sum(lengths_b))
        return {};
    const std::vector<double> a = divided_by_mean(lengths_a), b = divided_by_mean(lengths_b);
    const double longest = std::max(*std::max_element(a.begin(), a.end()), *std::max_element(b.begin(), b.end()));
    const double n = static_cast<double>(std::max(a.size(), b.size()));
    // For 50 segments 2 * 3.68 = 7.4 is rounded up to 8. A longest length of 2.3 then needs 10
    // bins at width 0.25 but 6 at 0.5, so 0.5 is chosen.
    const auto wanted = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(2.0 * std::cbrt(n))),
                                                kFewestBins, kMostBins);
    // Bin k is centred on k widths, so that the mean, 1, is a bin's centre:
    // an even chain's lengths don't straddle an edge. The narrowest round
    // width that covers the longest length in no more bins than wanted.
    const auto bins_for = [longest](double width) { return std::floor(longest / width + 0.5) + 1; };
    double width = kRoundWidths[std::size(kRoundWidths) - 1];
    for (double round : kRoundWidths) {
        if (bins_for(round) <= wanted) {
            width = round;
            break;
        }
    }
    // Reached with too many bins only if no round width fitted: a longest length of 30 means gives
    // 31 bins at width 1 and 16 at width 2.
    while (bins_for(width) > kMostBins)
        width *= 2;
    const auto bins = static_cast<std::size_t>(bins_for(width));
    return {width, shares(a, width, bins), shares(b, width, bins)};
}

}  // namespace vantrel
