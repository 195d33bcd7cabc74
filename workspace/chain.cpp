#include "workspace/chain.h"

#include <cmath>

#include "workspace/chain_style.h"
#include "workspace/workspace.h"

namespace vantrel {

double dist(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

void Workspace::add_point(int x, int y)
{
    if (!state_.allow_add)
        return;
    cancel_gesture();
    const bool recorded = can_edit();
    add_chain_point(x, y, kOwnClickedColor, kOwnClickedColor);
    if (recorded) {
        const std::size_t index = state_.points.size() - 1;
        history_.record({EditKind::add, index, {}, chain_point(index), {}, placement()});
    }
}

void Workspace::add_demo(double x, double y)
{
    if (state_.animation_state)
        return;
    add_chain_point(x, y, kPurple, kPurple);
}

// Draws the point's own marker and line, then the ghost copies over them,
// and records the point and the new segment's length.
void Workspace::add_chain_point(double x, double y, Rgb own_fill, Rgb own_line)
{
    auto& s = state_;
    const double r = kBrushSize;
    const bool has_previous = !s.points.empty();
    const PointF previous = has_previous ? s.points.back() : PointF{};

    s.point_obj.push_back(canvas_.create_oval(x - r, y - r, x + r, y + r, own_fill, kMarkerOutline, 1.0));
    if (has_previous) {
        s.line_obj.push_back(
            canvas_.create_line(previous.x, previous.y, x, y, own_line, kLineWidth));
        s.lengths.push_back(dist(previous.x, previous.y, x, y));
    }
    s.ghost_point_obj.push_back(
        canvas_.create_oval(x - r, y - r, x + r, y + r, kPurple, kGhostRim, 1.0));
    if (has_previous) {
        s.ghost_line_obj.push_back(
            canvas_.create_line(previous.x, previous.y, x, y, kPurple, kLineWidth));
    }
    s.points.push_back({x, y});
    s.picture_points.push_back(placement().to_picture({x, y}));
}

}  // namespace vantrel
