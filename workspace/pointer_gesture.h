#pragma once

#include <cstddef>
#include <optional>

namespace vantrel {

class ChainOnCanvas;
class CanvasModel;
class Workspace;

// The left and right buttons on the canvas, in window pixels (see
// Workspace::view()). A left press adds a point as a
// click always has, except on a marker of a chain that can be edited:
// there a release without moving adds the point, and a drag moves the
// marker's point (its marker and lines follow the pointer; the point and
// lengths change on release). A right press on a marker deletes its point.
class PointerGesture {
public:
    // A press on a marker becomes a drag once the pointer has gone more
    // than this many pixels from the press, across or down.
    static constexpr int kDragThreshold = 3;

    PointerGesture(Workspace& workspace, ChainOnCanvas& chain, const CanvasModel& canvas)
        : workspace_(workspace), chain_(chain), canvas_(canvas)
    {
    }

    void left_press(int x, int y);
    void drag(int x, int y);
    void left_release(int x, int y);
    void right_press(int x, int y);
    // Ends a drag, putting the point's items back where the point is.
    void cancel();
    bool dragging() const { return press_ && press_->dragging; }

private:
    // A left press on a marker, until its release (window pixels).
    struct Press {
        int x = 0;
        int y = 0;
        std::size_t index = 0;
        bool dragging = false;
    };

    Workspace& workspace_;
    ChainOnCanvas& chain_;
    const CanvasModel& canvas_;
    std::optional<Press> press_;
};

}  // namespace vantrel
