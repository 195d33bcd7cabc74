/*
 * Maps points between a picture's upright and turned positions by swapping and mirroring
 * coordinates, with upright as the common ground between any two turns.
 */
#include "workspace/picture_turn.h"

#include <algorithm>

#include "pictures/quarter_turns.h"

namespace vantrel {

PictureTurn::PictureTurn(int upright_width, int upright_height, int quarter_turns)
    : upright_width_(std::max(0, upright_width)),
      upright_height_(std::max(0, upright_height)),
      quarter_turns_(clockwise_quarter_turns(quarter_turns))
{
}

PictureTurn PictureTurn::turned(int quarter_turns) const
{
    // Reducing the argument first keeps the sum small, however large the number passed in; the
    // constructor reduces the sum again.
    return {upright_width_, upright_height_, quarter_turns_ + clockwise_quarter_turns(quarter_turns)};
}

// The last pixel's centre along each side: the picture turns about these
// as turned_picture moves its pixels.
PointF PictureTurn::to_shown(PointF upright) const
{
    const double right = upright_width_ - 1.0, bottom = upright_height_ - 1.0;
    switch (quarter_turns_) {
    // For a 4 x 3 picture bottom is 2, so the top-left pixel (0, 0) goes to (2, 0), the top right
    // of the 3 x 4 result.
    case 1: return {bottom - upright.y, upright.x};
    case 2: return {right - upright.x, bottom - upright.y};
    case 3: return {upright.y, right - upright.x};
    default: return upright;
    }
}

PointF PictureTurn::to_upright(PointF shown) const
{
    const double right = upright_width_ - 1.0, bottom = upright_height_ - 1.0;
    switch (quarter_turns_) {
    // Undoes the same case of to_shown, so the two switches must change together: (2, 0) comes
    // back to (0, 0).
    case 1: return {shown.y, bottom - shown.x};
    case 2: return {right - shown.x, bottom - shown.y};
    case 3: return {right - shown.y, shown.x};
    default: return shown;
    }
}

PointF between_turns(const PictureTurn& from, const PictureTurn& to, PointF shown)
{
    return to.to_shown(from.to_upright(shown));
}

}  // namespace vantrel
