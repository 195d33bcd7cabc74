#pragma once

#include <vector>

#include "measurement/point.h"

namespace vantrel {

// Euclidean distance between (x1, y1) and (x2, y2).
double dist(double x1, double y1, double x2, double y2);

// The Euclidean length of every segment of a chain of points, from each
// point to the next.
std::vector<double> segment_lengths(const std::vector<PointF>& points);

}  // namespace vantrel
