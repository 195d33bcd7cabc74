#pragma once

#include <stop_token>
#include <string>

#include "pictures/picture.h"
#include "pictures/picture_io.h"
#include "pictures/pixel_rect.h"
#include "pictures/module_export.h"

// The decoder module: libvips and the eighty or so libraries it brings are
// loaded with it, at run time, instead of with the program, where they would
// hold up everything before the first window. The program reaches it through
// the functions below, looked up by name when it is loaded.

namespace vantrel {

// Starts libvips (once; later calls return at once).
void start_decoder();
// decode_working_copy and load_stretched without the prefetched pictures.
// Both throw PictureError; a decode whose stop is requested throws
// DecodeCancelled.
Picture decode_working_copy_now(const std::string& path, int max_side, std::stop_token stop);
Picture load_stretched_now(const std::string& path, int width, int height, Alpha alpha);
// A rectangle of the upright photograph (EXIF orientation applied, in the
// photograph's own pixels), flattened over white, 8-bit RGB, stretched with
// Lanczos-3 to exactly out_width x out_height; the rectangle is stretched
// as a picture of its own (its edges repeat). JPEG shrinks on load only
// where the output is no larger than the shrunk rectangle. Throws
// std::invalid_argument unless the rectangle lies inside the photograph,
// PictureError and DecodeCancelled as the decodes above.
Picture decode_region_now(const std::string& path, PixelRect region, int out_width,
                          int out_height, std::stop_token stop);
// The upright photograph at full resolution from its top row down to at
// least region's last row, for keeping in memory and cropping regions
// from: all its rows when `whole`, or when its orientation puts the rows of
// the file in another order (only orientations 1 and 2 do not). When those
// rows would hold more than max_rows_pixels pixels nothing is decoded and
// an empty Picture (width 0) comes back. The photograph's size is in
// file_width and file_height either way. Throws as decode_region_now.
Picture decode_upright_rows_now(const std::string& path, PixelRect region, bool whole,
                                long long max_rows_pixels, std::stop_token stop);

struct DecoderFunctions {
    void (*start)();
    Picture (*decode_working_copy)(const std::string& path, int max_side, std::stop_token stop);
    Picture (*load_stretched)(const std::string& path, int width, int height, Alpha alpha);
    Picture (*decode_region)(const std::string& path, PixelRect region, int out_width,
                             int out_height, std::stop_token stop);
    Picture (*decode_upright_rows)(const std::string& path, PixelRect region, bool whole,
                                   long long max_rows_pixels, std::stop_token stop);
};

// The version of everything the program and the module share: the
// functions above, and the Picture, PixelRect, PictureError, DecodeCancelled,
// Alpha and std::stop_token they pass. Any change to those makes it one higher, so
// that a module from another build is refused with both versions named
// instead of misread.
constexpr int kDecoderInterfaceVersion = 4;

// The module's file name, and its one entry point, which fills in its
// functions and returns the interface version they speak. Its name and
// signature never change, so every module can be asked.
constexpr const char* kDecoderModuleFile = VANTREL_MODULE_FILE("vantrel_decoder");
constexpr const char* kDecoderEntry = "vantrel_decoder_entry";
using DecoderEntry = int (*)(const DecoderFunctions** functions);
// The entry point of modules from before interface versions.
constexpr const char* kUnversionedDecoderEntry = "vantrel_decoder_functions";

}  // namespace vantrel

extern "C" VANTREL_MODULE_EXPORT int vantrel_decoder_entry(const vantrel::DecoderFunctions** functions);
