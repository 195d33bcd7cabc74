#pragma once

namespace vantrel {

// The shrink factor to ask libjpeg for (1, 2, 4 or 8) when a picture stored
// at width x height is wanted at target_width x target_height or larger.
// libvips' JPEG loader rounds the shrunk size down (1007 pixels at 1/8 give
// 125), so the largest factor whose rounded-down size still covers the
// target is taken. A factor above a side would give libvips an image of no
// pixels, which it does not survive; it can't be chosen, as the target is
// at least one pixel.
constexpr int jpeg_shrink_factor(int width, int height, int target_width, int target_height)
{
    for (int shrink : {8, 4, 2}) {
        if (width / shrink >= target_width && height / shrink >= target_height &&
            width / shrink >= 1 && height / shrink >= 1) {
            return shrink;
        }
    }
    return 1;
}

}  // namespace vantrel
