#pragma once

namespace vantrel {

// A position in pixels, x to the right and y downwards; reals, since
// computed positions fall between pixels.
struct PointF {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

}  // namespace vantrel
