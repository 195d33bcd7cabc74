#pragma once

#include "pictures/picture.h"

namespace vantrel {

// A number of quarter turns as the clockwise turn it amounts to: 0 to 3
// (-1, a quarter turn counter-clockwise, is 3).
int clockwise_quarter_turns(int quarter_turns);

// The picture turned by quarter turns, clockwise (negative: counter-
// clockwise). Pixels are moved, never resampled, so four quarter turns give
// back the same picture byte for byte. An odd number of turns swaps the
// sides, and file_width and file_height with them (see Picture).
Picture turned_picture(const Picture& picture, int quarter_turns);

}  // namespace vantrel
