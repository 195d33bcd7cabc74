// Keeping the chain, its ghost and the demonstration's cursor on the
// features of the picture when the canvas changes size or the picture under
// them changes.

#include "workspace/chain.h"
#include "workspace/workspace.h"

namespace vantrel {

PicturePlacement Workspace::placement() const
{
    const auto& source = state_.source_img;
    // Without a picture the canvas is its own frame.
    if (!source)
        return {canvas_.width(), canvas_.height(), canvas_.width(), canvas_.height()};
    return {source->width, source->height, canvas_.width(), canvas_.height()};
}

PointF Workspace::demo_target(std::size_t index) const
{
    const auto& source = state_.source_img;
    const int width = source ? source->width : kDemoReferenceWidth;
    const int height = source ? source->height : kDemoReferenceHeight;
    const PicturePlacement reference(width, height, kDemoReferenceWidth, kDemoReferenceHeight);
    return placement().to_canvas(reference.to_picture(state_.demo_points.at(index)));
}

void Workspace::place_marker(ItemId id, PointF at)
{
    const double r = kBrushSize;
    canvas_.set_coords(id, at.x - r, at.y - r, at.x + r, at.y + r);
}

// The canvas has a new size: everything that marks a feature goes where the
// feature now is. Before Start that is the chain itself, whose lengths are
// measured again from the new positions (one common scale, so their ratios
// stay); from Start on the straightened chain keeps its place and only the
// ghost follows the picture.
void Workspace::follow_picture(const PicturePlacement& before)
{
    auto& s = state_;
    if (!s.source_img)
        return;
    const PicturePlacement after = placement();
    if (after == before)
        return;

    std::vector<PointF> at;
    at.reserve(s.picture_points.size());
    for (const PointF& point : s.picture_points)
        at.push_back(after.to_canvas(point));
    for (std::size_t i = 0; i < at.size(); ++i)
        place_marker(s.ghost_point_obj.at(i), at[i]);
    for (std::size_t i = 0; i + 1 < at.size(); ++i)
        canvas_.set_coords(s.ghost_line_obj.at(i), at[i].x, at[i].y, at[i + 1].x, at[i + 1].y);

    if (!s.points_fixed) {
        s.points = at;
        for (std::size_t i = 0; i < at.size(); ++i)
            place_marker(s.point_obj.at(i), at[i]);
        for (std::size_t i = 0; i + 1 < at.size(); ++i) {
            canvas_.set_coords(s.line_obj.at(i), at[i].x, at[i].y, at[i + 1].x, at[i + 1].y);
            s.lengths.at(i) = dist(at[i].x, at[i].y, at[i + 1].x, at[i + 1].y);
        }
    }

    // The demonstration's cursor keeps its place on the picture and its
    // number of steps to the next target.
    if (s.demo_point) {
        const PointF moved = after.to_canvas(before.to_picture(*s.demo_point));
        if (s.demo_obj)
            canvas_.move(*s.demo_obj, moved.x - s.demo_point->x, moved.y - s.demo_point->y);
        s.demo_point = moved;
        if (s.demo_shift) {
            s.demo_shift->x *= after.scale_x() / before.scale_x();
            s.demo_shift->y *= after.scale_y() / before.scale_y();
        }
    }
}

// Another picture is shown beneath a chain that stays: the chain keeps its
// place on the canvas, now over the new picture's features.
void Workspace::rebase_chain(const PicturePlacement& before)
{
    const PicturePlacement after = placement();
    for (PointF& point : state_.picture_points)
        point = after.to_picture(before.to_canvas(point));
}

}  // namespace vantrel
