/*
 * Lays a chain out along a horizontal line: the lengths are scaled to fill 80% of the width,
 * rounded, then summed into x positions. The factor and the positions must be computed from the
 * same width, or the chain won't match its band.
 */
#include "measurement/straightening.h"

#include <cmath>

namespace vantrel {

double scale_factor(const std::vector<double>& lengths, int width)
{
    double sum = 0.0;
    for (double length : lengths)
        sum += length;
    return sum > 0.0 ? 0.8 * width / sum : 0.0;
}

std::vector<double> rescale_lengths(const std::vector<double>& lengths, double factor)
{
    std::vector<double> rescaled;
    rescaled.reserve(lengths.size());
    for (double length : lengths)
        rescaled.push_back(std::nearbyint(length * factor));  // default mode: ties to even
    return rescaled;
}

std::vector<long long> target_xs(const std::vector<double>& rescaled, int width)
{
    const auto start = static_cast<long long>(std::trunc(0.1 * width));
    std::vector<long long> xs;
    xs.reserve(rescaled.size() + 1);
    long long x = 0;
    xs.push_back(start);
    for (double length : rescaled) {
        // The cast loses nothing on lengths already rounded by rescale_lengths. Width 100 with
        // lengths 30 and 50 gives 10, 40, 90.
        x += static_cast<long long>(length);
        xs.push_back(x + start);
    }
    return xs;
}

BandRect band_rect(int width, int height)
{
    const int middle = height / 2;
    return {std::trunc(0.1 * width - 20), static_cast<double>(middle - 20),
            std::trunc(0.9 * width + 20), static_cast<double>(middle + 20)};
}

}  // namespace vantrel
