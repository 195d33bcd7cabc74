#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "pictures/picture.h"

namespace vantrel {

// The working copy, out_width x out_height, of the first picture of the GIF
// open as `descriptor` (`path` names it in errors), whose screen is
// width x height. giflib decodes it row by row and the rows are shrunk as
// they come, so neither the full-size picture nor its palette indices ever
// sit in memory: the largest GIF the pixel limit allows takes a few
// megabytes instead of the better part of a gigabyte, and less time.
//
// Nothing when the picture is not one this way takes (interlaced, not
// covering the whole screen) or when giflib finds fault with the file:
// libvips then decodes it as it does every other picture, and decides
// whether it is broken. Reads with read_file_at, so the descriptor's own
// position is left as it was. Throws DecodeCancelled when `stop` ends it.
std::optional<Picture> decode_gif_working_copy(int descriptor, const std::string& path, int width,
                                               int height, int out_width, int out_height,
                                               const std::stop_token& stop);

}  // namespace vantrel
