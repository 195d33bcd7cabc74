#include "measurement/coefficient_reading.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "measurement/seeded_random.h"
#include "measurement/statistics.h"

namespace vantrel {

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The coefficient of n values value(0) ... value(n - 1). Sums of even and
// odd terms are kept apart, so that neighbouring additions do not wait for
// each other; for whole numbers every sum is exact all the same.
template <typename Value>
double coefficient_of(std::size_t n, Value&& value)
{
    double sum_even = 0.0, sum_odd = 0.0, squares_even = 0.0, squares_odd = 0.0;
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const double even = value(i);
        const double odd = value(i + 1);
        sum_even += even;
        squares_even += even * even;
        sum_odd += odd;
        squares_odd += odd * odd;
    }
    if (i < n) {
        const double last = value(i);
        sum_even += last;
        squares_even += last * last;
    }
    return coefficient_of_sums(static_cast<double>(n), sum_even + sum_odd,
                               squares_even + squares_odd);
}

}  // namespace

std::uint64_t lengths_seed(const std::vector<double>& lengths)
{
    std::uint64_t hash = mix64(0x56616e7472656c31ULL ^ lengths.size());
    for (double length : lengths) {
        const double value = length == 0.0 ? 0.0 : length;  // -0 and +0 alike
        hash = mix64(hash ^ std::bit_cast<std::uint64_t>(value)) + 0x9e3779b97f4a7c15ULL;
    }
    return hash;
}

std::uint64_t chance_seed(std::size_t segments)
{
    return mix64(0x4368616e63652121ULL ^ static_cast<std::uint64_t>(segments));
}

double coefficient_of_sums(double count, double sum, double sum_of_squares)
{
    if (sum == 0.0)
        return kNan;
    return 2.0 - count * sum_of_squares / (sum * sum);
}

std::vector<double> bootstrap_coefficients(const std::vector<double>& lengths,
                                           std::uint64_t seed, int resamples)
{
    std::vector<double> coefficients;
    const std::size_t n = lengths.size();
    if (n == 0 || resamples <= 0)
        return coefficients;
    coefficients.reserve(static_cast<std::size_t>(resamples));
    SeededRandom random(seed);
    std::vector<std::uint32_t> picks(n);
    const auto count = static_cast<std::uint32_t>(n);
    for (int r = 0; r < resamples; ++r) {
        random.below(count, picks.data(), count);
        const double coefficient =
            coefficient_of(n, [&](std::size_t i) { return lengths[picks[i]]; });
        if (!std::isnan(coefficient))
            coefficients.push_back(coefficient);
    }
    std::sort(coefficients.begin(), coefficients.end());
    return coefficients;
}

std::vector<double> random_chain_coefficients(std::size_t segments, std::uint64_t seed,
                                              int chains)
{
    std::vector<double> coefficients;
    if (segments == 0 || chains <= 0)
        return coefficients;
    coefficients.reserve(static_cast<std::size_t>(chains));
    SeededRandom random(seed);
    for (int c = 0; c < chains; ++c)
        coefficients.push_back(coefficient_of(segments, [&](std::size_t) { return random.exponential(); }));
    std::sort(coefficients.begin(), coefficients.end());
    return coefficients;
}

Range central_range(const std::vector<double>& sorted, int tail_per_mille)
{
    const std::size_t m = sorted.size();
    std::size_t k = (m * static_cast<std::size_t>(tail_per_mille) + 999) / 1000;
    k = std::clamp<std::size_t>(k, 1, m);
    return {sorted[k - 1], sorted[m - k]};
}

const std::vector<double>& ChanceSimulations::for_segments(std::size_t segments)
{
    auto found = by_segments_.find(segments);
    if (found != by_segments_.end())
        return found->second;
    if (by_segments_.size() >= kKept)
        by_segments_.clear();
    return by_segments_
        .emplace(segments,
                 random_chain_coefficients(segments, chance_seed(segments), kChanceChains))
        .first->second;
}

CoefficientFigures coefficient_figures(const std::vector<double>& rescaled_lengths,
                                       ChanceSimulations& chance)
{
    CoefficientFigures figures;
    figures.segments = rescaled_lengths.size();
    figures.coef = chain_statistics(rescaled_lengths).coef;
    if (std::isnan(figures.coef))
        return figures;

    const double p = figures.coef;
    if (figures.segments >= kFewestSegmentsToJudge) {
        const std::vector<double> resampled = bootstrap_coefficients(
            rescaled_lengths, lengths_seed(rescaled_lengths), kBootstrapResamples);
        if (!resampled.empty())
            figures.interval = central_range(resampled, kIntervalTailPerMille);
    }

    const std::vector<double>& random_chains = chance.for_segments(figures.segments);
    figures.chance_band = central_range(random_chains, kBandTailPerMille);
    const auto total = static_cast<std::ptrdiff_t>(random_chains.size());
    const std::ptrdiff_t at_least =
        random_chains.end() - std::lower_bound(random_chains.begin(), random_chains.end(), p);
    const std::ptrdiff_t at_most =
        std::upper_bound(random_chains.begin(), random_chains.end(), p) - random_chains.begin();
    figures.p_value = static_cast<double>(at_least) / static_cast<double>(total);

    // In whole counts, so that "above the band" and "p < 0.05" are one and
    // the same test: the band's upper end leaves exactly 5 % at or above it.
    if (figures.segments < kFewestSegmentsToJudge)
        figures.verdict = Verdict::too_few;
    else if (at_least * 100 < total)
        figures.verdict = Verdict::regular_strong;
    else if (at_least * 20 < total)
        figures.verdict = Verdict::regular;
    else if (at_most * 20 < total)
        figures.verdict = Verdict::clustered;
    else
        figures.verdict = Verdict::random_like;
    return figures;
}

}  // namespace vantrel
