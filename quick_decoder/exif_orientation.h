#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// The orientation (1 to 8) an EXIF block gives its picture: the
// Orientation tag of its first directory, as libvips reads it. `data` is a
// JPEG APP1 segment's contents ("Exif\0\0" and a TIFF structure). 1 when the
// block has no such tag, gives a value outside 1 to 8, or is malformed;
// nothing outside the block is ever read.
int exif_orientation(const std::uint8_t* data, std::size_t size);

}  // namespace vantrel
