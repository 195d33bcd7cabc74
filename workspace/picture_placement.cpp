/*
 * Fits the picture into the canvas once, in the constructor; the two conversions then only apply
 * the stored offsets and the scales, and undo each other.
 */
#include "workspace/picture_placement.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

PicturePlacement::PicturePlacement(int picture_width, int picture_height, int canvas_width,
                                   int canvas_height)
    : picture_width_(std::max(1, picture_width)),
      picture_height_(std::max(1, picture_height)),
      canvas_width_(std::max(1, canvas_width)),
      canvas_height_(std::max(1, canvas_height))
{
    // Whichever side runs out first fills the canvas; compared in whole
    // numbers so a picture of the canvas's own proportions fills it exactly.
    const long long across = static_cast<long long>(canvas_width_) * picture_height_;
    const long long down = static_cast<long long>(canvas_height_) * picture_width_;
    // A 300 x 200 picture on 640 x 480 compares 128000 with 144000, so the width fills: 640 x 427,
    // top 26.
    if (across <= down) {
        width_ = canvas_width_;
        height_ = static_cast<int>(std::lround(double(picture_height_) * canvas_width_ / picture_width_));
    } else {
        height_ = canvas_height_;
        width_ = static_cast<int>(std::lround(double(picture_width_) * canvas_height_ / picture_height_));
    }
    // Rounding gives 0 for a very thin picture (1000 x 1 on 100 x 100); to_picture divides by the
    // scales, so neither side may be 0.
    width_ = std::clamp(width_, 1, canvas_width_);
    height_ = std::clamp(height_, 1, canvas_height_);
    left_ = (canvas_width_ - width_) / 2;
    top_ = (canvas_height_ - height_) / 2;
}

PointF PicturePlacement::to_canvas(PointF picture) const
{
    // Scaling runs from the pixel's outer edge, half a pixel before its centre: at scale 2 and
    // left 0, x 0 lands on 0.5.
    return {left_ + (picture.x + 0.5) * scale_x() - 0.5, top_ + (picture.y + 0.5) * scale_y() - 0.5};
}

PointF PicturePlacement::to_picture(PointF canvas) const
{
    return {(canvas.x - left_ + 0.5) / scale_x() - 0.5, (canvas.y - top_ + 0.5) / scale_y() - 0.5};
}

}  // namespace vantrel
