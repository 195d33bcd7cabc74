// The pointer on the canvas: clicks that add points, drags that move them,
// right clicks that delete them.

#include <cstdlib>

#include "workspace/workspace.h"

namespace vantrel {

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
    draw_point_items(gesture.index, {static_cast<double>(x), static_cast<double>(y)});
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
    if (!move_point(gesture.index, x, y))
        draw_point_items(gesture.index, state_.points[gesture.index]);  // released where it was
}

void Workspace::right_press(int x, int y)
{
    cancel_gesture();
    if (!can_edit())
        return;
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
