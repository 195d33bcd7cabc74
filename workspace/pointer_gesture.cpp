#include "workspace/pointer_gesture.h"

#include <algorithm>
#include <cstdlib>

#include "workspace/workspace.h"

namespace vantrel {

namespace {

// A drag that leaves the window keeps the point on its edge.
PointF on_canvas(int x, int y, const CanvasModel& canvas, const ZoomView& view)
{
    return view.to_canvas({static_cast<double>(std::clamp(x, 0, canvas.width() - 1)),
                           static_cast<double>(std::clamp(y, 0, canvas.height() - 1))});
}

}  // namespace

void PointerGesture::left_press(int x, int y)
{
    cancel();
    if (workspace_.can_edit()) {
        if (const auto hit = workspace_.marker_under(x, y)) {
            // A click or a drag: the release or the next moves will say.
            press_ = Press{x, y, *hit, false};
            return;
        }
    }
    workspace_.add_point(x, y);
}

void PointerGesture::drag(int x, int y)
{
    if (!press_)
        return;
    if (!workspace_.can_edit()) {
        cancel();
        return;
    }
    Press& press = *press_;
    if (!press.dragging) {
        if (std::abs(x - press.x) <= kDragThreshold && std::abs(y - press.y) <= kDragThreshold)
            return;
        press.dragging = true;
    }
    chain_.draw_point_items(press.index, on_canvas(x, y, canvas_, workspace_.view()));
}

void PointerGesture::left_release(int x, int y)
{
    if (!press_)
        return;
    const Press press = *press_;
    if (!workspace_.can_edit()) {
        cancel();
        return;
    }
    press_.reset();
    if (!press.dragging) {
        // A click on a marker adds a point there, as any click does.
        workspace_.add_point(press.x, press.y);
        return;
    }
    const PointF to = on_canvas(x, y, canvas_, workspace_.view());
    if (!workspace_.move_point(press.index, to.x, to.y))
        chain_.draw_point_items(press.index, chain_.points()[press.index]);  // released where it was
}

void PointerGesture::right_press(int x, int y)
{
    cancel();
    // delete_point refuses while the chain can't be edited.
    if (const auto hit = workspace_.marker_under(x, y))
        workspace_.delete_point(*hit);
}


void PointerGesture::cancel()
{
    if (!press_)
        return;
    const Press press = *press_;
    press_.reset();
    if (press.dragging && press.index < chain_.size())
        chain_.draw_point_items(press.index, chain_.points()[press.index]);
}

}  // namespace vantrel
