// The pointer on the canvas while the photograph's scale is being set: a
// line drawn over something of known length, then its length asked for.

#include "workspace/photograph_points.h"
#include "workspace/workspace.h"

namespace vantrel {

namespace {

const Rgb kScaleLineColour{255, 140, 0};
constexpr double kScaleLineWidth = 3.0;

}  // namespace

// Works as a toggle: asked for again while a line is awaited, it cancels the request instead of
// starting another.
void Workspace::begin_scale_line()
{
    if (animation_.animation_state() || demo_.demo_state())
        return;
    if (scale_line_.waiting()) {
        abandon_scale_line();
        return;
    }
    // From the press on, drags and the release go to the scale line, so a gesture left open would
    // miss its own release.
    gesture_.cancel();
    scale_line_.begin();
}

// Also called by resize_image(), as the line's canvas coordinates would not follow the picture to
// its new place.
void Workspace::abandon_scale_line()
{
    if (scale_line_.drawing())
        canvas_.remove(scale_item_);
    scale_item_ = 0;
    scale_line_.cancel();
}

std::optional<PhotoScale> Workspace::photo_scale() const
{
    return scale_line_.scale_for(picture_.img_name().value_or(std::string()));
}

void Workspace::left_press(int x, int y)
{
    if (!scale_line_.waiting()) {
        gesture_.left_press(x, y);
        return;
    }
    // Two positions are kept: the canvas one draws the line, the photograph one measures it, so
    // zoom and fitting do not alter the length.
    const PointF canvas = view_.to_canvas({double(x), double(y)});
    scale_line_.press(photograph_point(placement().to_picture(canvas), picture_), canvas);
    // Starts with both ends at the press; pointer_drag() moves the far end through scale_item_.
    scale_item_ = canvas_.create_line(canvas.x, canvas.y, canvas.x, canvas.y, kScaleLineColour, kScaleLineWidth);
}

void Workspace::pointer_drag(int x, int y)
{
    if (!scale_line_.drawing()) {
        gesture_.drag(x, y);
        return;
    }
    const PointF canvas = view_.to_canvas({double(x), double(y)});
    scale_line_.drag_to(photograph_point(placement().to_picture(canvas), picture_), canvas);
    const PointF from = scale_line_.canvas_from();
    canvas_.set_coords(scale_item_, from.x, from.y, canvas.x, canvas.y);
}

void Workspace::left_release(int x, int y)
{
    if (!scale_line_.drawing()) {
        gesture_.left_release(x, y);
        return;
    }
    const PointF canvas = view_.to_canvas({double(x), double(y)});
    const double pixels = scale_line_.release(photograph_point(placement().to_picture(canvas), picture_));
    // The line goes before any message or question, so every way out below leaves the canvas
    // without it.
    canvas_.remove(scale_item_);
    scale_item_ = 0;
    // A length exactly at the limit is accepted.
    if (pixels < kShortestScaleLine) {
        ui_.report_error({in_language("Линия для масштаба слишком короткая: проведите её вдоль предмета известной "
                                      "длины, не короче 10 пикселей снимка.",
                                      "The line for the scale is too short: draw it along something of known "
                                      "length, at least 10 pixels of the photograph long."),
                          {}});
        return;
    }
    const std::optional<KnownLength> known = ui_.ask_known_length(pixels);
    if (!known)
        return;
    // The qualifier is needed: inside a member, plain photo_scale would find
    // Workspace::photo_scale(), which takes no arguments. Without a result, no scale is set.
    if (const std::optional<PhotoScale> scale = vantrel::photo_scale(pixels, known->length, known->unit))
        scale_line_.set(picture_.img_name().value_or(std::string()), *scale);
}

}  // namespace vantrel
