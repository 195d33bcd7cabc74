#pragma once

#include "measurement/point.h"
#include "workspace/picture_placement.h"

namespace vantrel {

// A part of the canvas in which the window is: what the canvas shows when the
// picture is zoomed in and panned. Everything on the canvas keeps its canvas
// coordinates (the picture fitted, as without zoom), so the chain's points and
// lengths never depend on the zoom; only what is drawn, and where a click
// lands, go through here.
//
// The view shows the canvas from `origin` (the canvas position at the window's
// top-left edge) magnified `zoom` times. Pixels are centred on whole
// coordinates in both frames (as in PicturePlacement), so at zoom 1 and origin
// (0, 0) the mapping is the identity, exactly, and the canvas looks as it
// always has.
class ZoomView {
public:
    // One wheel notch or key press; a wheel with finer steps zooms by the
    // matching power of it, never more than this per event.
    static constexpr double kStep = 1.25;
    // The most screen pixels one of the photograph's own pixels may cover.
    static constexpr double kMostScreenPixelsPerPhotoPixel = 8.0;

    double zoom() const { return zoom_; }
    bool zoomed() const { return zoom_ > 1.0; }
    PointF origin() const { return origin_; }

    PointF to_screen(PointF canvas) const;
    PointF to_canvas(PointF screen) const;

    // The canvas rectangle the window shows (edges, not pixel centres):
    // left, top, right, bottom.
    struct Area {
        double left, top, right, bottom;
        friend bool operator==(const Area&, const Area&) = default;
    };
    Area visible(const PicturePlacement& placement) const;

    // The largest zoom for a picture placed so, whose photograph is
    // photo_width pixels across (0: the working copy's own width): the one
    // at which a photograph pixel covers kMostScreenPixelsPerPhotoPixel
    // screen pixels, and never less than 1.
    static double most_zoom(const PicturePlacement& placement, int photo_width);

    // Screen pixels per photograph pixel at this zoom, for the level shown
    // ("300 %" is 3).
    double photo_scale(const PicturePlacement& placement, int photo_width) const;

    // Zooms by `factor` (clamped to 1 ... most) keeping the canvas point under
    // the screen point `anchor` where it is. False when nothing changed.
    bool zoom_by(double factor, PointF anchor, const PicturePlacement& placement, double most);
    // Moves what is shown by (dx, dy) screen pixels (a drag's way: the
    // picture follows the pointer). False when it could not move.
    bool pan_by(double dx, double dy, const PicturePlacement& placement);
    // Pans, if needed, so that the canvas point lies at least `margin`
    // screen pixels inside the window.
    bool show(PointF canvas, double margin, const PicturePlacement& placement);
    // The whole canvas, as without zoom.
    bool fit();
    // The canvas changed size or the picture moved on it: the zoom stays and
    // the feature in the window's middle stays there.
    void follow(const PicturePlacement& before, const PicturePlacement& after);

private:
    // The origin kept where the picture covers the window or, where it is
    // smaller than the window, where the whole of it shows.
    void clamp(const PicturePlacement& placement);

    double zoom_ = 1.0;
    PointF origin_{0.0, 0.0};
};

}  // namespace vantrel
