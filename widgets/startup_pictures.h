#pragma once

#include "pictures/picture.h"
#include "pictures/picture_prefetch.h"

namespace vantrel {

// Reads one of the pictures the pages decode while they are built (the
// logo, the default picture's working copy, the credit photographs) with
// Qt's own image readers, which load in a moment, so that the decoder's
// libraries need not be loaded before the first window. The result is what
// decode_working_copy (request size 0 x 0) or load_stretched (flattened)
// give: upright, flattened over white, RGB, and for a working copy shrunk
// into the working size. Throws PictureError naming the file.
Picture read_startup_picture(const PictureRequest& request);

}  // namespace vantrel
