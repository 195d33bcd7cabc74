#pragma once

namespace vantrel {

// Euclidean distance between (x1, y1) and (x2, y2).
double dist(double x1, double y1, double x2, double y2);

}  // namespace vantrel
