#pragma once

#include <cstddef>
#include <vector>

#include "measurement/point.h"

namespace vantrel {

// Where a point put into a chain goes: between the two points of the
// segment nearest to it (by its distance to the segment, not to the
// segment's line), so the returned index is that segment's second point.
// Of equally near segments the earlier one takes it. A chain without a
// segment (no point or one) takes it at its end, as a click does.
std::size_t insert_position(const std::vector<PointF>& chain, PointF at);

// The distance from `at` to the segment from `a` to `b`; for a segment of
// length 0, the distance to its point.
double distance_to_segment(PointF at, PointF a, PointF b);

}  // namespace vantrel
