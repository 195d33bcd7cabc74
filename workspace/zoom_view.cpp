/*
 * Maps between window and canvas through one shared pair, the zoom and the origin, and changes
 * that pair for zooming, panning and resizing. Moves that leave the view zoomed set a wished-for
 * origin first and then clamp it against the picture's placement. At zoom 1 the origin is (0, 0),
 * so the mapping is the identity.
 */
#include "workspace/zoom_view.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// The origin's range along one axis: a canvas of `canvas` pixels showing
// `shown` of them, with the picture on [from, to). The window stays on the
// canvas; within that, it stays on the picture where the picture is larger
// than the window, and holds all of the picture where it is smaller.
double clamp_axis(double origin, double canvas, double shown, double from, double to)
{
    // With a canvas of 800 showing 400, a picture on 100 to 700 allows origins 100 to 300; a
    // smaller one on 300 to 500 also gives 100 to 300, but there the limits keep both its edges in
    // view.
    double low = 0.0, high = canvas - shown;
    if (to - from >= shown) {
        low = std::max(low, from);
        high = std::min(high, to - shown);
    } else {
        low = std::max(low, to - shown);
        high = std::min(high, from);
    }
    // A picture reaching past the canvas can cross the limits, and std::clamp is undefined for
    // crossed bounds, so only the canvas limits then apply.
    if (low > high)
        return std::clamp(origin, 0.0, canvas - shown);
    return std::clamp(origin, low, high);
}

}  // namespace

PointF ZoomView::to_screen(PointF canvas) const
{
    // The halves turn pixel centres into edges and back: with origin 5 and zoom 2, canvas 10 maps
    // to screen 10.5.
    return {(canvas.x + 0.5 - origin_.x) * zoom_ - 0.5, (canvas.y + 0.5 - origin_.y) * zoom_ - 0.5};
}

PointF ZoomView::to_canvas(PointF screen) const
{
    return {(screen.x + 0.5) / zoom_ + origin_.x - 0.5, (screen.y + 0.5) / zoom_ + origin_.y - 0.5};
}

ZoomView::Area ZoomView::visible(const PicturePlacement& placement) const
{
    return {origin_.x, origin_.y, origin_.x + placement.canvas_width() / zoom_,
            origin_.y + placement.canvas_height() / zoom_};
}

double ZoomView::most_zoom(const PicturePlacement& placement, int photo_width)
{
    const double photo = photo_width > 0 ? photo_width : placement.picture_width();
    const double canvas_per_photo = placement.width() / photo;
    // A 4000-pixel photograph placed 1000 wide covers 0.25 canvas pixels per photograph pixel, so
    // the limit is 8 / 0.25 = 32.
    return std::max(1.0, kMostScreenPixelsPerPhotoPixel / canvas_per_photo);
}

double ZoomView::photo_scale(const PicturePlacement& placement, int photo_width) const
{
    const double photo = photo_width > 0 ? photo_width : placement.picture_width();
    return zoom_ * placement.width() / photo;
}

bool ZoomView::zoom_by(double factor, PointF anchor, const PicturePlacement& placement, double most)
{
    const double next = std::clamp(zoom_ * factor, 1.0, std::max(1.0, most));
    if (next == zoom_)
        return false;
    // Must be taken before zoom_ changes, because to_canvas uses the current zoom.
    const PointF held = to_canvas(anchor);
    const ZoomView before = *this;
    zoom_ = next;
    if (zoom_ == 1.0) {
        origin_ = {0.0, 0.0};
    } else {
        // The canvas point `held` stays under the anchor.
        origin_ = {held.x + 0.5 - (anchor.x + 0.5) / zoom_, held.y + 0.5 - (anchor.y + 0.5) / zoom_};
        // Near the picture's edge this can move the held point away from the anchor.
        clamp(placement);
    }
    return zoom_ != before.zoom_ || origin_ != before.origin_;
}

bool ZoomView::pan_by(double dx, double dy, const PicturePlacement& placement)
{
    const PointF before = origin_;
    // Screen distances shrink by the zoom: dragging 30 pixels right at zoom 3 moves the origin 10
    // left.
    origin_ = {origin_.x - dx / zoom_, origin_.y - dy / zoom_};
    clamp(placement);
    return origin_ != before;
}

bool ZoomView::show(PointF canvas, double margin, const PicturePlacement& placement)
{
    const PointF at = to_screen(canvas);
    const double right = placement.canvas_width() - 1 - margin;
    const double bottom = placement.canvas_height() - 1 - margin;
    double dx = 0, dy = 0;
    if (at.x < margin)
        dx = margin - at.x;
    else if (at.x > right)
        dx = right - at.x;
    if (at.y < margin)
        dy = margin - at.y;
    else if (at.y > bottom)
        dy = bottom - at.y;
    // The clamp in pan_by may stop the move short of the full margin.
    return (dx != 0 || dy != 0) && pan_by(dx, dy, placement);
}

bool ZoomView::fit()
{
    const bool changed = zoom_ != 1.0 || origin_ != PointF{0.0, 0.0};
    zoom_ = 1.0;
    origin_ = {0.0, 0.0};
    return changed;
}

void ZoomView::follow(const PicturePlacement& before, const PicturePlacement& after)
{
    if (!zoomed())
        return;
    const PointF middle{(before.canvas_width() - 1) / 2.0, (before.canvas_height() - 1) / 2.0};
    // Goes through picture coordinates, which survive a new placement; origin_ must still be the
    // old one here.
    const PointF feature = after.to_canvas(before.to_picture(to_canvas(middle)));
    const PointF new_middle{(after.canvas_width() - 1) / 2.0, (after.canvas_height() - 1) / 2.0};
    origin_ = {feature.x + 0.5 - (new_middle.x + 0.5) / zoom_, feature.y + 0.5 - (new_middle.y + 0.5) / zoom_};
    clamp(after);
}

void ZoomView::clamp(const PicturePlacement& placement)
{
    const double shown_x = placement.canvas_width() / zoom_;
    const double shown_y = placement.canvas_height() / zoom_;
    origin_.x = clamp_axis(origin_.x, placement.canvas_width(), shown_x, placement.left(),
                           placement.left() + placement.width());
    origin_.y = clamp_axis(origin_.y, placement.canvas_height(), shown_y, placement.top(),
                           placement.top() + placement.height());
}

}  // namespace vantrel
