#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "measurement/chain.h"
#include "workspace/canvas_model.h"
#include "workspace/chain_point.h"
#include "workspace/picture_placement.h"
#include "workspace/picture_turn.h"

namespace vantrel {

// The chain and its drawing on the canvas: for each point its own marker
// and a ghost marker, for each segment its own line and a ghost line. Every
// change goes through here, so a point's markers, the lines to its
// neighbours, its lengths and its place on the picture change together; a
// line always has the colour of the point it arrives at.
//
// From Start on the own markers and lines belong to the straightening
// animation, which moves the markers and draws the lines anew each frame;
// the ghost chain stays where the points were placed.
class ChainOnCanvas {
public:
    static constexpr int kBrushSize = 10;
    static constexpr double kLineWidth = 5.0;

    explicit ChainOnCanvas(CanvasModel& canvas) : canvas_(canvas) {}

    const Chain& chain() const { return chain_; }
    std::size_t size() const { return chain_.size(); }
    bool empty() const { return chain_.empty(); }
    const std::vector<PointF>& points() const { return chain_.points(); }
    const std::vector<PointF>& picture_points() const { return chain_.picture_points(); }
    const std::vector<double>& lengths() const { return chain_.lengths(); }
    bool points_fixed() const { return chain_.points_fixed(); }
    bool lengths_rescaled() const { return chain_.lengths_rescaled(); }
    const std::vector<ItemId>& point_obj() const { return point_obj_; }
    const std::vector<ItemId>& ghost_point_obj() const { return ghost_point_obj_; }
    const std::vector<ItemId>& line_obj() const { return line_obj_; }
    const std::vector<ItemId>& ghost_line_obj() const { return ghost_line_obj_; }

    ChainPoint point(std::size_t index) const;
    std::vector<ChainPoint> whole() const;
    // Every point the demonstration's own (purple): the run's chain, untouched.
    bool placed_by_demonstration() const;

    void insert(std::size_t index, const ChainPoint& point);
    void erase(std::size_t index);
    void relocate(std::size_t index, PointF at, PointF on_picture);
    // The point's two markers and the lines to its neighbours drawn with the
    // point at `at`; nothing else changes (a drag shows this before release).
    void draw_point_items(std::size_t index, PointF at);

    // The point whose marker covers (x, y) within its drawn radius (times
    // radius_scale: a zoomed view draws markers smaller on the canvas), the
    // uppermost where markers overlap; and the point nearest to (x, y).
    std::optional<std::size_t> point_at(double x, double y, double radius_scale = 1.0) const;
    std::optional<std::size_t> nearest_point(double x, double y) const;

    // The picture is shown at another place: every marker of a feature goes
    // where the feature now is. Before Start the chain itself follows and its
    // lengths are measured again; from Start on only the ghost follows.
    void follow(const PicturePlacement& after);
    // The picture is turned from `before` to `after` and now lies at
    // `placement`: every point's place on the picture turns with it, then
    // the markers follow as above.
    void follow_turn(const PictureTurn& before, const PictureTurn& after, const PicturePlacement& placement);
    // Another picture beneath the chain: the chain keeps its place on the
    // canvas, now over the new picture's features.
    void rebase(const PicturePlacement& before, const PicturePlacement& after);

    // The straightening's side of the chain.
    void straighten(std::vector<double> rescaled_lengths);
    void fix_points() { chain_.fix_points(); }
    // One frame of the straightening: each own marker in turn raised to the
    // top and moved by by[i], and the own line arriving at it drawn anew from
    // at[i - 1] to at[i] just above it, in `line_color`. When the last frame's
    // markers and lines still lie on top in that order, they are changed
    // where they lie, which shows the same and keeps their ids.
    void draw_straightening(const std::vector<PointF>& by, const std::vector<PointF>& at, Rgb line_color);

    // Forgets the chain and its items (the canvas is emptied by the reset).
    void clear();

private:
    // Both drawings of a segment, the chain's own line and the ghost's.
    void place_segment(std::size_t segment, PointF from, PointF to);
    void place_marker(ItemId id, PointF at);

    CanvasModel& canvas_;
    Chain chain_;
    std::vector<ItemId> point_obj_;
    std::vector<ItemId> ghost_point_obj_;
    std::vector<ItemId> line_obj_;
    std::vector<ItemId> ghost_line_obj_;
    // The canvas's stacking order right after the last straightening frame.
    std::optional<std::uint64_t> straightened_stacking_;
};

}  // namespace vantrel
