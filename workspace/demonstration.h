#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "measurement/point.h"
#include "pictures/picture.h"
#include "workspace/canvas_model.h"
#include "workspace/demo_presets.h"
#include "workspace/picture_placement.h"

namespace vantrel {

// The demonstration: a cursor moves over the default picture and places
// the fifteen preset points one after another, pausing briefly at each.
// This keeps where the run is; the workspace's tick drives it and puts the
// points into the chain.
class Demonstration {
public:
    static constexpr const char* kCursorPicture = "cursor.png";
    static constexpr int kCursorSize = 90;
    static constexpr std::chrono::milliseconds kArrivalPause{100};
    using TimePoint = std::chrono::steady_clock::time_point;

    bool demo_state() const { return demo_state_; }
    const std::vector<PointF>& demo_points() const { return demo_points_; }
    const std::optional<int>& demo_ind() const { return demo_ind_; }
    const std::optional<PointF>& demo_shift() const { return demo_shift_; }
    const std::optional<PointF>& demo_point() const { return demo_point_; }
    const std::optional<ItemId>& demo_obj() const { return demo_obj_; }
    const PictureHandle& cursor() const { return cursor_; }
    int demo_counter() const { return demo_counter_; }

    // The demonstration button: a run is asked for.
    void request() { demo_state_ = true; }
    // Loads what a run needs before it changes anything: the cursor (once
    // per process) and the default picture `picture`. Throws PictureError.
    void prepare(const std::string& picture);
    // The run's opening reset has been made.
    void mark_opened() { demo_counter_ = 1; }
    // The default picture prepare() decoded, for the run to show.
    PictureHandle take_picture();

    // Whether the run is in its pause after an arrival; the clock is read
    // only while a pause is on.
    bool pausing(const std::function<TimePoint()>& now);
    // The cursor appears at `at`.
    void show_cursor(CanvasModel& canvas, PointF at);
    // Where the preset point the run is heading for lies on the canvas: the
    // presets are positions in a 1280 x 720 area showing the picture.
    PointF target(const PicturePlacement& placement, const PictureHandle& source);
    // One movement of the cursor towards `target`; when it gets there, it
    // settles on the target itself, which is returned.
    std::optional<PointF> move_cursor(CanvasModel& canvas, PointF target);
    // After an arrival: true when that was the last preset point.
    bool arrived();
    // Otherwise the run pauses until `resume_at`, then heads for the next
    // target in forty steps.
    void aim_after_pause(TimePoint resume_at, PointF next_target);

    // The picture under the cursor has a new place on the canvas: the cursor
    // keeps its place on the picture and its number of steps to the target.
    void follow(const PicturePlacement& before, const PicturePlacement& after, CanvasModel& canvas);

    // The reset: the run stops; the cursor picture, the counter and the
    // cursor's item (removed with the canvas) are left alone.
    void stop();
    // The last point has been placed: the cursor goes and the run ends.
    void finish(CanvasModel& canvas);
    // The run can't go on (a picture failed to load).
    void abandon();

private:
    PointF preset_on_canvas(std::size_t index, const PicturePlacement& placement,
                            const PictureHandle& source) const;

    bool demo_state_ = false;
    std::vector<PointF> demo_points_{kDemoPresetPoints.begin(), kDemoPresetPoints.end()};
    std::optional<int> demo_ind_;
    std::optional<PointF> demo_shift_;
    std::optional<PointF> demo_point_;
    std::optional<ItemId> demo_obj_;
    PictureHandle cursor_;
    int demo_counter_ = 0;
    // The default picture, decoded before the run touches anything so that
    // a missing file leaves the workspace as it was.
    PictureHandle picture_;
    std::optional<TimePoint> resume_at_;
};

}  // namespace vantrel
