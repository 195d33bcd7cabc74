#pragma once

namespace vantrel {

// A rectangle of whole pixels: x and y of its top-left pixel, and its size.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }    // one past the last column
    int bottom() const { return y + height; }  // one past the last row
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Whether `rect` holds at least one pixel and lies inside a picture of
// width x height (so inside 0..width, 0..height).
inline bool inside_picture(const PixelRect& rect, int width, int height)
{
    return rect.width >= 1 && rect.height >= 1 && rect.x >= 0 && rect.y >= 0 &&
           rect.width <= width - rect.x && rect.height <= height - rect.y;
}

}  // namespace vantrel
