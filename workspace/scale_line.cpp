/*
 * Holds one measuring stroke and, apart from it, a scale tied to one picture; press, drag_to and
 * release run in that order.
 */
#include "workspace/scale_line.h"

#include "measurement/distance.h"

namespace vantrel {

void ScaleLine::cancel()
{
    waiting_ = false;
    from_.reset();
}

void ScaleLine::press(PointF photo, PointF canvas)
{
    from_ = photo;
    to_ = photo;
    canvas_from_ = canvas_to_ = canvas;
}

void ScaleLine::drag_to(PointF photo, PointF canvas)
{
    to_ = photo;
    canvas_to_ = canvas;
}

double ScaleLine::release(PointF photo)
{
    to_ = photo;
    // Measured before cancel() empties from_; a release with no press gives 0.0.
    const double length = from_ ? dist(from_->x, from_->y, to_.x, to_.y) : 0.0;
    cancel();
    return length;
}

void ScaleLine::set(const std::string& picture, PhotoScale scale)
{
    picture_ = picture;
    scale_ = scale;
}

std::optional<PhotoScale> ScaleLine::scale_for(const std::string& picture) const
{
    if (scale_ && picture == picture_)
        return scale_;
    return std::nullopt;
}

}  // namespace vantrel
