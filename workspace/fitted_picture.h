#pragma once

#include "workspace/canvas_model.h"
#include "pictures/picture.h"
#include "workspace/picture_placement.h"

namespace vantrel {

// The plain grey of the canvas around a picture whose proportions differ
// from the canvas's.
inline constexpr Rgb kBareCanvasColor{128, 128, 128};

// What the canvas shows of a picture: an RGB picture of the canvas's size,
// the source stretched (Lanczos-3, its proportions kept) into the place the
// placement gives it and the rest kBareCanvasColor. A source with
// transparency is laid over that colour.
Picture fit_picture(const Picture& source, const PicturePlacement& placement);

}  // namespace vantrel
