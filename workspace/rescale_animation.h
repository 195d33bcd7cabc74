#pragma once

#include <optional>
#include <vector>

#include "measurement/point.h"
#include "workspace/canvas_model.h"
#include "workspace/chain_on_canvas.h"

namespace vantrel {

// The straightening animation: from its first frame the chain's lengths
// are rescaled so the chain spans four fifths of the canvas, then every
// point moves one step a frame to its place on the band, the own lines
// drawn anew between the moving markers, until all have arrived.
class RescaleAnimation {
public:
    bool animation_state() const { return animation_state_; }
    int smoothness() const { return smoothness_; }
    const std::optional<std::vector<long long>>& coords_x() const { return coords_x_; }
    const std::optional<std::vector<PointF>>& new_coords() const { return new_coords_; }
    const std::optional<std::vector<PointF>>& check_copy() const { return check_copy_; }
    const std::optional<std::vector<PointF>>& shifts() const { return shifts_; }

    // The speed slider: the number of frames is 1001 - its value.
    void set_speed(int slider_value) { smoothness_ = 1001 - slider_value; }
    void start() { animation_state_ = true; }
    // Stops it and forgets the trip, so the next one is worked out afresh.
    void reset();

    // One frame on a width x height canvas; true when it was the last.
    bool frame(ChainOnCanvas& chain, CanvasModel& canvas, int width, int height);

private:
    bool animation_state_ = false;
    int smoothness_ = 400;
    std::optional<std::vector<long long>> coords_x_;
    std::optional<std::vector<PointF>> new_coords_;
    std::optional<std::vector<PointF>> check_copy_;
    std::optional<std::vector<PointF>> shifts_;
    std::vector<PointF> moves_;  // this frame's steps, kept to spare an allocation a frame
};

}  // namespace vantrel
