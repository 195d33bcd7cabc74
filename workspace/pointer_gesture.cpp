// The pointer on the canvas: clicks that add points, drags that move them,
// right clicks that delete them.

#include <algorithm>
#include <cstdlib>

#include "workspace/workspace.h"

namespace vantrel {

namespace {

// A drag that leaves the canvas keeps the point on its edge.
PointF on_canvas(int x, int y, const CanvasModel& canvas)
{
    return {static_cast<double>(std::clamp(x, 0, canvas.width() - 1)),
            static_cast<double>(std::clamp(y, 0, canvas.height() - 1))};
}

}  // namespace

void Workspace::left_press(int x, int y)
{
    cancel_gesture();
    if (can_edit()) {
        if (const auto hit = point_at(x, y)) {
            // A click or a drag: the release or the next moves will say.
            gesture_ = Gesture{x, y, *hit, false};
            return;
        }
    }
    add_point(x, y);
}

void Workspace::pointer_drag(int x, int y)
{
    if (!gesture_)
        return;
    if (!can_edit()) {
        cancel_gesture();
        return;
    }
    Gesture& gesture = *gesture_;
    if (!gesture.dragging) {
        if (std::abs(x - gesture.press_x) <= kDragThreshold && std::abs(y - gesture.press_y) <= kDragThreshold)
            return;
        gesture.dragging = true;
    }
    draw_point_items(gesture.index, on_canvas(x, y, canvas_));
}

void Workspace::left_release(int x, int y)
{
    if (!gesture_)
        return;
    const Gesture gesture = *gesture_;
    if (!can_edit()) {
        cancel_gesture();
        return;
    }
    gesture_.reset();
    if (!gesture.dragging) {
        // A click on a marker adds a point there, as any click does.
        add_point(gesture.press_x, gesture.press_y);
        return;
    }
    const PointF to = on_canvas(x, y, canvas_);
    if (!move_point(gesture.index, to.x, to.y))
        draw_point_items(gesture.index, state_.points[gesture.index]);  // released where it was
}

void Workspace::right_press(int x, int y)
{
    cancel_gesture();
    // delete_point refuses while the chain can't be edited.
    if (const auto hit = point_at(x, y))
        delete_point(*hit);
}

void Workspace::cancel_gesture()
{
    if (!gesture_)
        return;
    const Gesture gesture = *gesture_;
    gesture_.reset();
    if (gesture.dragging && gesture.index < state_.points.size())
        draw_point_items(gesture.index, state_.points[gesture.index]);
}

}  // namespace vantrel
