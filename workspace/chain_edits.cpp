// Deleting and moving points of the chain, finding the point under the
// pointer, and the bookkeeping every edit shares: a point's markers, the
// lines joining it to its neighbours, its length entries and its place on
// the picture always change together.

#include <algorithm>
#include <limits>

#include "workspace/chain.h"
#include "workspace/chain_style.h"
#include "workspace/workspace.h"

namespace vantrel {

bool Workspace::can_edit() const
{
    const auto& s = state_;
    return s.allow_add && !s.animation_state && !s.demo_state && !s.points_fixed;
}

bool Workspace::delete_point(std::size_t index)
{
    if (!can_edit() || index >= state_.points.size())
        return false;
    cancel_gesture();
    ChainEdit edit{EditKind::remove, index, chain_point(index), {}, {}, placement()};
    erase_chain_point(index);
    history_.record(std::move(edit));
    return true;
}

bool Workspace::move_point(std::size_t index, double x, double y)
{
    if (!can_edit() || index >= state_.points.size())
        return false;
    cancel_gesture();
    const PointF to{x, y};
    if (state_.points[index] == to)
        return false;
    ChainEdit edit{EditKind::move, index, chain_point(index), {}, {}, placement()};
    relocate_chain_point(index, to, placement().to_picture(to));
    edit.after = chain_point(index);
    history_.record(std::move(edit));
    return true;
}

std::optional<std::size_t> Workspace::point_at(double x, double y) const
{
    // Before Start the ghost markers lie over the chain's own ones; the
    // uppermost of them is the one seen, and the one meant.
    const auto& s = state_;
    std::optional<std::size_t> found;
    std::uint64_t highest = 0;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        const CanvasItem* marker = canvas_.find(s.ghost_point_obj.at(i));
        if (!marker)
            continue;
        const double cx = (marker->x1 + marker->x2) / 2, cy = (marker->y1 + marker->y2) / 2;
        const double radius = (marker->x2 - marker->x1) / 2;
        if (dist(cx, cy, x, y) <= radius && (!found || marker->z > highest)) {
            found = i;
            highest = marker->z;
        }
    }
    return found;
}

std::optional<std::size_t> Workspace::nearest_point(double x, double y) const
{
    const auto& s = state_;
    std::optional<std::size_t> found;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        const double d = dist(s.points[i].x, s.points[i].y, x, y);
        if (d <= nearest) {  // the later of equally near points, drawn above
            nearest = d;
            found = i;
        }
    }
    return found;
}

ChainPoint Workspace::chain_point(std::size_t index) const
{
    const auto& s = state_;
    const CanvasItem* marker = canvas_.find(s.point_obj.at(index));
    return {s.points.at(index), s.picture_points.at(index), marker ? marker->fill : kOwnClickedColor};
}

std::vector<ChainPoint> Workspace::whole_chain() const
{
    std::vector<ChainPoint> chain;
    chain.reserve(state_.points.size());
    for (std::size_t i = 0; i < state_.points.size(); ++i)
        chain.push_back(chain_point(i));
    return chain;
}

// Puts a point into the chain at index, drawn as a click draws it: its own
// marker and the own line arriving at it, then the ghost copies. A point
// put between two others takes the line that joined them as its leaving
// line; each line keeps the colour of the point it arrives at.
void Workspace::insert_chain_point(std::size_t index, const ChainPoint& point)
{
    auto& s = state_;
    const std::size_t n = s.points.size();
    const auto at_index = [index](auto& list) { return list.begin() + static_cast<std::ptrdiff_t>(index); };
    const auto before_index = [index](auto& list) { return list.begin() + static_cast<std::ptrdiff_t>(index - 1); };
    const double r = kBrushSize;
    const PointF at = point.canvas;

    const ItemId own = canvas_.create_oval(at.x - r, at.y - r, at.x + r, at.y + r, point.own,
                                           kMarkerOutline, 1.0);
    std::optional<ItemId> own_arriving, own_leaving;
    if (index > 0) {
        const PointF previous = s.points[index - 1];
        own_arriving = canvas_.create_line(previous.x, previous.y, at.x, at.y, point.own, kLineWidth);
    } else if (n > 0) {
        const PointF next = s.points[0];
        own_leaving = canvas_.create_line(at.x, at.y, next.x, next.y, chain_point(0).own, kLineWidth);
    }
    const ItemId ghost = canvas_.create_oval(at.x - r, at.y - r, at.x + r, at.y + r, kPurple, kGhostRim, 1.0);
    if (own_arriving) {
        const PointF previous = s.points[index - 1];
        const ItemId ghost_line = canvas_.create_line(previous.x, previous.y, at.x, at.y, kPurple, kLineWidth);
        if (index < n) {
            // The line from index - 1 to the old point index now leaves the new point.
            const PointF next = s.points[index];
            place_segment(index - 1, at, next);
            s.lengths[index - 1] = dist(at.x, at.y, next.x, next.y);
        }
        s.line_obj.insert(before_index(s.line_obj), *own_arriving);
        s.ghost_line_obj.insert(before_index(s.ghost_line_obj), ghost_line);
        s.lengths.insert(before_index(s.lengths), dist(previous.x, previous.y, at.x, at.y));
    } else if (own_leaving) {
        const PointF next = s.points[0];
        s.line_obj.insert(s.line_obj.begin(), *own_leaving);
        s.ghost_line_obj.insert(s.ghost_line_obj.begin(),
                                canvas_.create_line(at.x, at.y, next.x, next.y, kPurple, kLineWidth));
        s.lengths.insert(s.lengths.begin(), dist(at.x, at.y, next.x, next.y));
    }
    s.point_obj.insert(at_index(s.point_obj), own);
    s.ghost_point_obj.insert(at_index(s.ghost_point_obj), ghost);
    s.points.insert(at_index(s.points), at);
    s.picture_points.insert(at_index(s.picture_points), point.picture);
}

// Takes a point out of the chain. Its neighbours are joined by the line
// that left it, so that line keeps the colour of the point it arrives at.
void Workspace::erase_chain_point(std::size_t index)
{
    auto& s = state_;
    const std::size_t n = s.points.size();
    const auto erase_at = [](auto& list, std::size_t i) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(i)); };
    canvas_.remove(s.point_obj[index]);
    canvas_.remove(s.ghost_point_obj[index]);
    if (n > 1) {
        // The line arriving at the point goes; for the first point, the one leaving it.
        const std::size_t gone = index > 0 ? index - 1 : 0;
        canvas_.remove(s.line_obj[gone]);
        canvas_.remove(s.ghost_line_obj[gone]);
        erase_at(s.line_obj, gone);
        erase_at(s.ghost_line_obj, gone);
        erase_at(s.lengths, gone);
        if (index > 0 && index + 1 < n) {
            const PointF previous = s.points[index - 1], next = s.points[index + 1];
            place_segment(index - 1, previous, next);
            s.lengths[index - 1] = dist(previous.x, previous.y, next.x, next.y);
        }
    }
    erase_at(s.point_obj, index);
    erase_at(s.ghost_point_obj, index);
    erase_at(s.points, index);
    erase_at(s.picture_points, index);
}

void Workspace::relocate_chain_point(std::size_t index, PointF at, PointF on_picture)
{
    auto& s = state_;
    s.points[index] = at;
    s.picture_points[index] = on_picture;
    draw_point_items(index, at);
    if (index > 0) {
        const PointF previous = s.points[index - 1];
        s.lengths[index - 1] = dist(previous.x, previous.y, at.x, at.y);
    }
    if (index + 1 < s.points.size()) {
        const PointF next = s.points[index + 1];
        s.lengths[index] = dist(at.x, at.y, next.x, next.y);
    }
}

// The point's two markers and the lines to its neighbours drawn with the
// point at `at`; nothing else changes (a drag shows this before release).
void Workspace::draw_point_items(std::size_t index, PointF at)
{
    const auto& s = state_;
    place_marker(s.point_obj[index], at);
    place_marker(s.ghost_point_obj[index], at);
    if (index > 0)
        place_segment(index - 1, s.points[index - 1], at);
    if (index + 1 < s.points.size())
        place_segment(index, at, s.points[index + 1]);
}

void Workspace::place_segment(std::size_t segment, PointF from, PointF to)
{
    canvas_.set_coords(state_.line_obj[segment], from.x, from.y, to.x, to.y);
    canvas_.set_coords(state_.ghost_line_obj[segment], from.x, from.y, to.x, to.y);
}

}  // namespace vantrel
