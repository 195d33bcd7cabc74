#pragma once

#include <optional>
#include <string>

#include "measurement/photo_scale.h"
#include "measurement/point.h"

namespace vantrel {

// Setting how long the photograph's pixels are: the line the student draws
// over something of known length, and the scale it gave. While it is being
// set, a press and drag on the canvas draw the line instead of adding a
// point. Ends in the photograph's upright pixels, so that the line means
// the same at every zoom, turn and window size. The scale belongs to the
// picture it was set on.
class ScaleLine {
public:
    bool waiting() const { return waiting_; }
    bool drawing() const { return from_.has_value(); }
    void begin() { waiting_ = true; }
    void cancel();

    // Each end in the photograph's pixels and where it lies on the canvas,
    // which draws it.
    void press(PointF photo, PointF canvas);
    void drag_to(PointF photo, PointF canvas);
    // Ends the line; its length in the photograph's pixels.
    double release(PointF photo);
    PointF canvas_from() const { return canvas_from_; }
    PointF canvas_to() const { return canvas_to_; }

    void set(const std::string& picture, PhotoScale scale);
    // The scale of that picture, if one was set on it.
    std::optional<PhotoScale> scale_for(const std::string& picture) const;

private:
    bool waiting_ = false;
    std::optional<PointF> from_;
    PointF to_;
    PointF canvas_from_, canvas_to_;
    std::string picture_;
    std::optional<PhotoScale> scale_;
};

}  // namespace vantrel
