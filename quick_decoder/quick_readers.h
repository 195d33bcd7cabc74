#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "pictures/picture.h"

namespace vantrel {

// Each reads the working copy (see decode_working_copy) of the picture in
// the file open as `descriptor`, with its format's own library, or gives
// nothing when the file is not one it takes whole; see
// QuickDecoderFunctions. `path` names the file in DecodeCancelled. They read
// with read_file_at, so the descriptor's own position stays where it was.
// The result carries the file's upright size.
std::optional<Picture> read_jpeg_working_copy(int descriptor, const std::string& path, int max_side,
                                              long long max_pixels, const std::stop_token& stop);
std::optional<Picture> read_png_working_copy(int descriptor, const std::string& path, int max_side,
                                             long long max_pixels, const std::stop_token& stop);
std::optional<Picture> read_gif_working_copy(int descriptor, const std::string& path, int max_side,
                                             long long max_pixels, const std::stop_token& stop);

}  // namespace vantrel
