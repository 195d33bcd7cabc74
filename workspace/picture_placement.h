#pragma once

#include "measurement/point.h"

namespace vantrel {

// Where a picture lies on the canvas: scaled with its own proportions to
// the largest size that fits, centred, the rest of the canvas left bare.
// This is the one place where canvas and picture coordinates are turned
// into each other.
//
// Both coordinate systems count pixels from the top-left corner with pixel
// (i, j) centred on (i, j), as the Lanczos stretch samples them, so a point
// on a feature of the picture maps onto the same feature as drawn.
class PicturePlacement {
public:
    // A picture_width x picture_height picture on a canvas_width x
    // canvas_height canvas; sizes below 1 count as 1.
    PicturePlacement(int picture_width, int picture_height, int canvas_width, int canvas_height);

    int picture_width() const { return picture_width_; }
    int picture_height() const { return picture_height_; }
    int canvas_width() const { return canvas_width_; }
    int canvas_height() const { return canvas_height_; }

    // The picture as drawn: its top-left canvas pixel and its size. One
    // side fills the canvas; the other is the picture's proportion of it,
    // rounded to whole pixels and centred (an odd spare pixel goes to the
    // right or bottom).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Canvas pixels per picture pixel, across and down. They differ only by
    // the rounding of the drawn size.
    double scale_x() const { return double(width_) / picture_width_; }
    double scale_y() const { return double(height_) / picture_height_; }

    PointF to_canvas(PointF picture) const;
    PointF to_picture(PointF canvas) const;

    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;

private:
    int picture_width_, picture_height_;
    int canvas_width_, canvas_height_;
    int left_ = 0, top_ = 0, width_ = 1, height_ = 1;
};

}  // namespace vantrel
