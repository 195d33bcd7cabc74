#include "measurement/coefficient_comparison.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "measurement/coefficient_reading.h"
#include "measurement/seeded_random.h"

namespace vantrel {

namespace {

constexpr double kLevel = 0.05;
// A length of 0 (two clicks on one spot) counts as this share of the mean
// on the logarithms' scale.
constexpr double kShortestOnLogScale = 1e-3;
// Keeps the logarithms' variance of a perfectly even chain above 0.
constexpr double kLeastLogVariance = 1e-12;

struct Sums {
    double sum = 0.0;
    double squares = 0.0;
    void add(double value)
    {
        sum += value;
        squares += value * value;
    }
    Sums minus(const Sums& part) const { return {sum - part.sum, squares - part.squares}; }
};

// A segment as it is dealt: its length divided by its chain's mean, and
// the logarithm of that less the mean of its chain's logarithms.
struct Segment {
    double divided = 0.0;
    double centred_log = 0.0;
};

void append_segments(const std::vector<double>& lengths, std::vector<Segment>& out)
{
    const double mean = std::accumulate(lengths.begin(), lengths.end(), 0.0) / lengths.size();
    const std::size_t first = out.size();
    double log_sum = 0.0;
    for (double length : lengths) {
        const double divided = length / mean;
        const double log = std::log(std::max(divided, kShortestOnLogScale));
        out.push_back({divided, log});
        log_sum += log;
    }
    for (std::size_t i = first; i < out.size(); ++i)
        out[i].centred_log -= log_sum / lengths.size();
}

struct GroupSums {
    Sums plain, logs;
    void add(const Segment& segment)
    {
        plain.add(segment.divided);
        logs.add(segment.centred_log);
    }
};

double log_variance(const Sums& sums, std::size_t count)
{
    const double n = static_cast<double>(count);
    return std::max((sums.squares - sums.sum * sums.sum / n) / (n - 1), kLeastLogVariance);
}

// The two statistics of the first `count` segments against the rest: the
// difference of their coefficients, and the logarithm of the ratio of the
// rest's spread of logarithms to the first's (positive when the first is
// the more even on that scale too).
std::pair<double, double> statistics(const GroupSums& first, std::size_t count, const GroupSums& all,
                                     std::size_t total)
{
    const std::size_t rest = total - count;
    const Sums rest_plain = all.plain.minus(first.plain), rest_logs = all.logs.minus(first.logs);
    return {coefficient_of_sums(double(count), first.plain.sum, first.plain.squares) -
                coefficient_of_sums(double(rest), rest_plain.sum, rest_plain.squares),
            std::log(log_variance(rest_logs, rest) / log_variance(first.logs, count))};
}

// (k + 1) / (m + 1).
double share_beyond(int at_least_as_far, int deals)
{
    return std::min(1.0, double(at_least_as_far + 1) / double(deals + 1));
}

}  // namespace

int comparison_deals(std::size_t segments_a, std::size_t segments_b)
{
    const double dealt = static_cast<double>(std::max<std::size_t>(1, std::min(segments_a, segments_b)));
    return static_cast<int>(std::clamp(kComparisonWork / dealt, double(kFewestComparisonDeals),
                                       double(kMostComparisonDeals)));
}

CoefficientComparison compare_coefficients(const std::vector<double>& lengths_a,
                                           const std::vector<double>& lengths_b)
{
    const std::uint64_t seed =
        mix64(0x436f6d7061726521ULL ^ (static_cast<std::uint64_t>(lengths_a.size()) << 32) ^
              static_cast<std::uint64_t>(lengths_b.size()));
    return compare_coefficients(lengths_a, lengths_b, seed,
                                comparison_deals(lengths_a.size(), lengths_b.size()));
}

CoefficientComparison compare_coefficients(const std::vector<double>& lengths_a,
                                           const std::vector<double>& lengths_b,
                                           std::uint64_t seed, int deals)
{
    CoefficientComparison found;
    found.coef_a = coefficient_of_lengths(lengths_a);
    found.coef_b = coefficient_of_lengths(lengths_b);
    found.difference = found.coef_a - found.coef_b;
    if (lengths_a.size() < kFewestSegmentsToCompare || lengths_b.size() < kFewestSegmentsToCompare ||
        !std::isfinite(found.difference))
        return found;

    // Only the smaller chain is dealt: the other gets the rest, and its sums
    // are the pooled sums less the dealt chain's.
    const bool deal_a = lengths_a.size() <= lengths_b.size();
    std::vector<Segment> pooled;
    pooled.reserve(lengths_a.size() + lengths_b.size());
    append_segments(deal_a ? lengths_a : lengths_b, pooled);
    append_segments(deal_a ? lengths_b : lengths_a, pooled);
    const std::size_t dealt = std::min(lengths_a.size(), lengths_b.size()), total = pooled.size();
    GroupSums all, own;
    for (std::size_t i = 0; i < total; ++i) {
        all.add(pooled[i]);
        if (i < dealt)
            own.add(pooled[i]);
    }
    const auto [own_difference, own_log_ratio] = statistics(own, dealt, all, total);
    // Differences equal to the chains' own up to rounding count as ties.
    const auto tie = [](double value) { return 1e-9 * std::max(1.0, std::abs(value)); };

    SeededRandom random(seed);
    int beyond_difference = 0, beyond_log_ratio = 0;
    for (int deal = 0; deal < deals; ++deal) {
        GroupSums mine;
        for (std::size_t i = 0; i < dealt; ++i) {
            std::uint32_t pick = 0;
            random.below(static_cast<std::uint32_t>(total - i), &pick, 1);
            std::swap(pooled[i], pooled[i + pick]);
            mine.add(pooled[i]);
        }
        const auto [difference, log_ratio] = statistics(mine, dealt, all, total);
        beyond_difference += std::abs(difference) >= std::abs(own_difference) - tie(own_difference);
        beyond_log_ratio += std::abs(log_ratio) >= std::abs(own_log_ratio) - tie(own_log_ratio);
    }
    // Both tests must find the difference, the same way round: either alone
    // finds too many for some spreads of gaps (see the header).
    const bool same_way = (own_difference > 0) == (own_log_ratio > 0);
    found.deals = deals;
    found.p_value = std::max(share_beyond(beyond_difference, deals), share_beyond(beyond_log_ratio, deals));
    if (*found.p_value >= kLevel || !same_way)
        found.verdict = ComparisonVerdict::no_clear_difference;
    else
        found.verdict = found.difference > 0 ? ComparisonVerdict::a_more_regular
                                             : ComparisonVerdict::b_more_regular;
    return found;
}

}  // namespace vantrel
