#pragma once

#include <vips/vips.h>

#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// The program opens the picture formats its desktop entry offers, and no
// others: libvips can read many more (PDF, SVG, its own raw formats, and
// whatever ImageMagick reads), and some of its readers are not meant for
// files from strangers.

// Whether a libvips loader, by its nickname ("jpegload_source"), reads one
// of the offered formats: JPEG, PNG, WebP, TIFF, GIF, HEIF and AVIF (one
// loader).
bool offered_loader(std::string_view nickname);
// Those loaders, one per format, as read from files ("jpegload").
std::span<const std::string_view> offered_loaders();

// Blocks libvips' operations it holds unsafe for untrusted input, and every
// loader it has that reads no offered format, so that it
// refuses to run them whatever asks. Call once libvips has started, and
// again whenever modules bring more loaders.
void block_other_loaders();

// The nickname of the loader libvips picks for the bytes of `source`, or
// empty when none reads them; libvips' error buffer then says why.
std::string loader_for(VipsSource* source);

}  // namespace vantrel
