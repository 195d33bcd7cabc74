#pragma once

#include "measurement/point.h"
#include "workspace/canvas_model.h"

namespace vantrel {

// One point of the chain as it is drawn and remembered: where it lies on
// the canvas and on the picture, and the colour of its own marker and of
// the line arriving at it (clicked and demonstration points differ).
struct ChainPoint {
    PointF canvas;
    PointF picture;
    Rgb own;
};

}  // namespace vantrel
