#pragma once

#include <cstddef>
#include <vector>

#include "measurement/point.h"

namespace vantrel {

// Points this close on the canvas (or closer) are drawn as one marker.
// Clicking one spot again, or pressing Enter twice without moving the
// keyboard's crosshair, gives exactly equal positions; the half pixel also
// takes in points that a shrunken picture has brought onto the same pixel.
inline constexpr double kSameMarkerDistance = 0.5;

// The chain's points grouped by the marker they are drawn as: each group
// holds the indices of the points of one marker in chain order, and the
// groups come in the order of their first point. Two points share a marker
// when a run of points, each within kSameMarkerDistance of the next, joins
// them. Points are bucketed on a grid of that size, so a long chain costs
// about one look-up per point, not a comparison with every other point.
std::vector<std::vector<std::size_t>> shared_markers(const std::vector<PointF>& points);

}  // namespace vantrel
