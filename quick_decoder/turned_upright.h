#pragma once

#include "pictures/picture.h"

namespace vantrel {

// An RGB picture decoded as its file stores it, turned upright by the file's
// EXIF orientation (1 to 8; anything else leaves it as it is). Pixels are
// moved, never resampled, as libvips' autorot moves them.
Picture turned_upright(Picture stored, int orientation);

}  // namespace vantrel
