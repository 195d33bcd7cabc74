#pragma once

#include <vector>


namespace vantrel {

// Where the straightened chain goes on a W x H canvas.

// 0.8 W / (sum of lengths); 0 when the lengths add up to nothing, so a
// chain of coincident points collapses onto the band's start.
double scale_factor(const std::vector<double>& lengths, int width);

// Each length times the factor, rounded to the nearest whole number, ties
// to the even one.
std::vector<double> rescale_lengths(const std::vector<double>& lengths, double factor);

// Target x of each point: the running sum of the rescaled lengths, from
// trunc(0.1 W).
std::vector<long long> target_xs(const std::vector<double>& rescaled, int width);

// The white band behind the straightened chain.
struct BandRect {
    double x1, y1, x2, y2;
};
BandRect band_rect(int width, int height);

}  // namespace vantrel
