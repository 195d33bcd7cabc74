/*
 * Holds an optional canvas pixel and clamps it on reading as well as on writing, so a pixel stored
 * for a larger canvas still comes out on a smaller one.
 */
#include "workspace/crosshair.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

CanvasPixel on_canvas(CanvasPixel at, int canvas_width, int canvas_height)
{
    // A width or height of 0 counts as 1, which keeps clamp's upper bound from falling below 0.
    return {std::clamp(at.x, 0, std::max(1, canvas_width) - 1),
            std::clamp(at.y, 0, std::max(1, canvas_height) - 1)};
}

}  // namespace

CanvasPixel Crosshair::position(int canvas_width, int canvas_height) const
{
    const CanvasPixel middle{std::max(1, canvas_width) / 2, std::max(1, canvas_height) / 2};
    return on_canvas(at_.value_or(middle), canvas_width, canvas_height);
}

void Crosshair::put(CanvasPixel at, int canvas_width, int canvas_height)
{
    at_ = on_canvas(at, canvas_width, canvas_height);
}

void Crosshair::move(int dx, int dy, int canvas_width, int canvas_height)
{
    // Starting from position() lets the first move work before any put(): on 1280 x 720, dx = 10
    // leads to (650, 360).
    const CanvasPixel from = position(canvas_width, canvas_height);
    put({from.x + dx, from.y + dy}, canvas_width, canvas_height);
}

void Crosshair::follow(const PicturePlacement& before, const PicturePlacement& after)
{
    if (!at_ || before == after)
        return;
    const PointF moved = after.to_canvas(before.to_picture({double(at_->x), double(at_->y)}));
    put({static_cast<int>(std::lround(moved.x)), static_cast<int>(std::lround(moved.y))},
        after.canvas_width(), after.canvas_height());
}

}  // namespace vantrel
