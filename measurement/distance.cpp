/*
 * Straight-line distances in the plane: segment_lengths applies dist to each pair of neighbouring
 * points.
 */
#include "measurement/distance.h"

#include <cmath>

namespace vantrel {

double dist(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

std::vector<double> segment_lengths(const std::vector<PointF>& points)
{
    std::vector<double> lengths;
    // Starting at 1 gives n points n - 1 lengths, none for an empty chain.
    for (std::size_t i = 1; i < points.size(); ++i)
        lengths.push_back(dist(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y));
    return lengths;
}

}  // namespace vantrel
