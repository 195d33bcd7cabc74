#pragma once

#include "workspace/canvas_model.h"

namespace vantrel {

// The chain's colours: a clicked point's own marker and line, the purple of
// the ghost chain and of a demonstration point's own items, the ghost
// markers' rim and the own markers' outline.
inline const Rgb kOwnClickedColor = color_from_name("#9400d4");  // color3
inline const Rgb kPurple = color_from_name("purple");            // color, color2
inline const Rgb kGhostRim = color_from_name("#1afc3f");
inline const Rgb kMarkerOutline = color_from_name("black");

}  // namespace vantrel
