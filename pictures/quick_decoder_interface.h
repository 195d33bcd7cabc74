#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "pictures/decoder_interface.h"
#include "pictures/picture.h"

// The quick decoder module: working copies of plain JPEG, PNG and GIF files
// read with those formats' own libraries (libjpeg, libpng, giflib), which
// the program's window has mostly loaded already. Opening such a picture
// then needs neither libvips nor the eighty or so libraries it brings, which
// would add more memory than the whole window takes; the decoder module is
// loaded only for what this one leaves to it.

namespace vantrel {

struct QuickDecoderFunctions {
    // What decode_working_copy gives for the file, or nothing when the file
    // is not one these readers take whole: another format, a kind of JPEG,
    // PNG or GIF they leave to libvips (CMYK, interlaced, colour-managed,
    // ...), more than max_pixels, or anything its library finds fault with.
    // The decoder module then decodes it as it does every other picture, and
    // decides whether it is broken. Throws PictureError only for a path that
    // is no regular file or a file that changed while it was read, as the
    // decoder module would, and DecodeCancelled when `stop` ends it.
    std::optional<Picture> (*working_copy)(const std::string& path, int max_side,
                                           long long max_pixels, std::stop_token stop);
};

// Bumped with any change to the functions above or what they pass.
constexpr int kQuickDecoderInterfaceVersion = 1;

constexpr const char* kQuickDecoderModuleFile = VANTREL_MODULE_FILE("vantrel_quick_decoder");
constexpr const char* kQuickDecoderEntry = "vantrel_quick_decoder_entry";
using QuickDecoderEntry = int (*)(const QuickDecoderFunctions** functions);

}  // namespace vantrel

extern "C" VANTREL_MODULE_EXPORT int vantrel_quick_decoder_entry(
    const vantrel::QuickDecoderFunctions** functions);
