/*
 * Holds the state of a cursor run that its caller advances step by step. After prepare() and
 * show_cursor(), each step asks target() for the goal and passes it to move_cursor(), until that
 * returns a point. arrived() then advances the index, and aim_after_pause() sets the next step and
 * the pause that pausing() reports. show_cursor() has to come before move_cursor(), which
 * dereferences the position and the item id.
 */
#include "workspace/demonstration.h"

#include <memory>
#include <utility>

#include "measurement/distance.h"
#include "pictures/picture_io.h"

namespace vantrel {

void Demonstration::prepare(const std::string& picture)
{
    if (!cursor_)
        cursor_ = std::make_shared<const Picture>(load_stretched(kCursorPicture, kCursorSize, kCursorSize, Alpha::keep));
    if (!picture_)
        picture_ = std::make_shared<const Picture>(decode_working_copy(picture));
}

PictureHandle Demonstration::take_picture()
{
    // Leaves the member null, so the next prepare() decodes the picture again.
    return std::exchange(picture_, nullptr);
}

bool Demonstration::pausing(const std::function<TimePoint()>& now)
{
    // The short pause after an arrival, without holding up the interface.
    if (!resume_at_)
        return false;
    if (now() < *resume_at_)
        return true;
    resume_at_.reset();
    return false;
}

void Demonstration::show_cursor(CanvasModel& canvas, PointF at)
{
    demo_point_ = at;
    const double half = kCursorSize / 2.0;
    demo_obj_ = canvas.create_picture(at.x - half, at.y - half, cursor_);
}

PointF Demonstration::preset_on_canvas(std::size_t index, const PicturePlacement& placement,
                                       const PictureHandle& source) const
{
    const int width = source ? source->width : kDemoReferenceWidth;
    const int height = source ? source->height : kDemoReferenceHeight;
    // A preset goes from the reference area to a place on the picture, then to the present canvas,
    // so it marks the same feature at any canvas size.
    const PicturePlacement reference(width, height, kDemoReferenceWidth, kDemoReferenceHeight);
    return placement.to_canvas(reference.to_picture(demo_points_.at(index)));
}

PointF Demonstration::target(const PicturePlacement& placement, const PictureHandle& source)
{
    if (!demo_ind_)
        demo_ind_ = 0;
    return preset_on_canvas(static_cast<std::size_t>(*demo_ind_), placement, source);
}

std::optional<PointF> Demonstration::move_cursor(CanvasModel& canvas, PointF target)
{
    // Sets the step for the first leg alone: 400 pixels to go gives 2 a call. Later legs find the
    // step from aim_after_pause() here, a fortieth of the distance.
    if (!demo_shift_)
        demo_shift_ = PointF{(target.x - demo_point_->x) / 200.0, (target.y - demo_point_->y) / 200.0};
    canvas.move(*demo_obj_, demo_shift_->x, demo_shift_->y);
    demo_point_->x += demo_shift_->x;
    demo_point_->y += demo_shift_->y;
    if (dist(demo_point_->x, demo_point_->y, target.x, target.y) >= 1.0)
        return std::nullopt;
    // The cursor settles on the flower itself, so the chain's lengths carry
    // no leftover of the last step, whatever the canvas's scale.
    if (demo_obj_)
        canvas.move(*demo_obj_, target.x - demo_point_->x, target.y - demo_point_->y);
    demo_point_ = target;
    return target;
}

bool Demonstration::arrived()
{
    *demo_ind_ += 1;
    // With fifteen presets the last arrival raises the index from 14 to 15. target() must not be
    // called after that, as at() would throw.
    return *demo_ind_ >= static_cast<int>(demo_points_.size());
}

void Demonstration::aim_after_pause(TimePoint resume_at, PointF next_target)
{
    resume_at_ = resume_at;
    demo_shift_ = PointF{(next_target.x - demo_point_->x) / 40.0, (next_target.y - demo_point_->y) / 40.0};
}

void Demonstration::follow(const PicturePlacement& before, const PicturePlacement& after, CanvasModel& canvas)
{
    if (!demo_point_)
        return;
    const PointF moved = after.to_canvas(before.to_picture(*demo_point_));
    if (demo_obj_)
        canvas.move(*demo_obj_, moved.x - demo_point_->x, moved.y - demo_point_->y);
    demo_point_ = moved;
    // The distance left grows by the same factors as the step: at twice the scale a step of 2
    // becomes 4, and the count of steps left holds.
    if (demo_shift_) {
        demo_shift_->x *= after.scale_x() / before.scale_x();
        demo_shift_->y *= after.scale_y() / before.scale_y();
    }
}

void Demonstration::stop()
{
    demo_ind_.reset();
    demo_shift_.reset();
    demo_state_ = false;
    demo_point_.reset();
    resume_at_.reset();
}

void Demonstration::finish(CanvasModel& canvas)
{
    if (demo_obj_)
        canvas.remove(*demo_obj_);
    demo_obj_.reset();
    demo_ind_.reset();
    demo_shift_.reset();
    demo_state_ = false;
    demo_counter_ = 0;
}

void Demonstration::abandon()
{
    demo_state_ = false;
    demo_counter_ = 0;
    // Drops a picture that was decoded but not taken; the cursor picture stays for a later run.
    picture_.reset();
}

}  // namespace vantrel
