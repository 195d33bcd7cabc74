#pragma once

// The module's decodes with the pixel limit as a parameter. The program
// reaches only their *_now forms (decoder_interface.h), which pass
// kMaxPicturePixels; these stay inside
// the module, for code built together with it that needs a lower limit:
// the picture fuzzer keeps every input cheap with one.

#include <stop_token>
#include <string>

#include "pictures/picture.h"
#include "pictures/picture_io.h"
#include "pictures/pixel_rect.h"

namespace vantrel {

// As decode_working_copy_now, load_stretched_now, decode_region_now and
// decode_upright_rows_now, but a file whose
// header claims more than max_pixels pixels is refused with PictureError
// before any pixel is decoded.
Picture decode_working_copy_within(const std::string& path, int max_side, std::stop_token stop,
                                   long long max_pixels);
Picture load_stretched_within(const std::string& path, int width, int height, Alpha alpha,
                              long long max_pixels);
Picture decode_region_within(const std::string& path, PixelRect region, int out_width,
                             int out_height, std::stop_token stop, long long max_pixels);
Picture decode_upright_rows_within(const std::string& path, PixelRect region, bool whole,
                                   long long max_rows_pixels, std::stop_token stop,
                                   long long max_pixels);

}  // namespace vantrel
