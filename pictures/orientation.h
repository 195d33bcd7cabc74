#pragma once

// Where a rectangle of a picture lies once the picture is turned upright by
// its EXIF orientation (1 to 8), and back: regions are asked for upright,
// but decoded from the file as it is stored.

#include <cstddef>

namespace vantrel {

// A rectangle in fractional pixels (a shrunk decode's area need not start
// on a whole pixel).
struct AreaRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// Whether the orientation turns the picture a quarter (swapping its sides).
constexpr bool turned_orientation(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// Where `rect` of a picture stored at width x height lies in the picture
// turned upright by `orientation`.
constexpr AreaRect upright_area(const AreaRect& r, double width, double height, int orientation)
{
    switch (orientation) {
    case 2: return {width - r.x - r.width, r.y, r.width, r.height};    // mirrored
    case 3: return {width - r.x - r.width, height - r.y - r.height, r.width, r.height};  // 180
    case 4: return {r.x, height - r.y - r.height, r.width, r.height};  // flipped
    case 5: return {r.y, r.x, r.height, r.width};                      // transposed
    case 6: return {height - r.y - r.height, r.x, r.height, r.width};  // 90 clockwise
    case 7: return {height - r.y - r.height, width - r.x - r.width, r.height, r.width};
    case 8: return {r.y, width - r.x - r.width, r.height, r.width};    // 90 anticlockwise
    default: return r;
    }
}

// Where `rect` of the upright picture, upright_width x upright_height,
// lies in the picture as stored. Every orientation undoes itself but the
// two quarter turns, which undo each other.
constexpr AreaRect stored_area(const AreaRect& r, double upright_width, double upright_height,
                               int orientation)
{
    const int undo = orientation == 6 ? 8 : orientation == 8 ? 6 : orientation;
    return upright_area(r, upright_width, upright_height, undo);
}

// Where the pixels of a picture stored at width x height, `channels`
// samples each, land in the same picture turned upright by `orientation`:
// linearly, from `origin` (the first stored pixel's first sample), by
// `step_x` for each pixel to the right and `step_y` for each one down.
struct UprightPlacement {
    int width = 0, height = 0;  // upright
    std::ptrdiff_t origin = 0, step_x = 0, step_y = 0;
};

constexpr UprightPlacement upright_placement(int width, int height, int orientation, int channels)
{
    UprightPlacement p;
    const bool turned = turned_orientation(orientation);
    p.width = turned ? height : width;
    p.height = turned ? width : height;
    const auto place = [&](int x, int y) {
        const AreaRect r = upright_area({double(x), double(y), 1, 1}, width, height, orientation);
        return (std::ptrdiff_t(r.y) * p.width + std::ptrdiff_t(r.x)) * channels;
    };
    p.origin = place(0, 0);
    p.step_x = width > 1 ? place(1, 0) - p.origin : channels;
    p.step_y = height > 1 ? place(0, 1) - p.origin : std::ptrdiff_t(width) * channels;
    return p;
}

}  // namespace vantrel
