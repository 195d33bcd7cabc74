/*
 * Finds the segment of a chain nearest to a point by measuring the distance to each in turn, and
 * from it the index at which the point is inserted.
 */
#include "workspace/insert_position.h"

#include <algorithm>
#include <limits>

#include "measurement/distance.h"

namespace vantrel {

double distance_to_segment(PointF at, PointF a, PointF b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    // Coinciding ends would make the division below 0 / 0.
    if (squared == 0.0)
        return dist(at.x, at.y, a.x, a.y);
    // The foot of the perpendicular, kept on the segment.
    const double t = std::clamp(((at.x - a.x) * dx + (at.y - a.y) * dy) / squared, 0.0, 1.0);
    // For a from (0, 0) to (10, 0), a point at (13, 4) has t clamped from 1.3 to 1 and lies 5
    // away, not 4.
    return dist(at.x, at.y, a.x + t * dx, a.y + t * dy);
}

std::size_t insert_position(const std::vector<PointF>& chain, PointF at)
{
    if (chain.size() < 2)
        return chain.size();
    std::size_t nearest = 0;
    double shortest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const double d = distance_to_segment(at, chain[i], chain[i + 1]);
        if (d < shortest) {  // strictly: a tie stays with the earlier segment
            shortest = d;
            nearest = i;
        }
    }
    return nearest + 1;
}

}  // namespace vantrel
