#include "workspace/chain_on_canvas.h"

#include <limits>
#include <utility>

#include "measurement/distance.h"
#include "workspace/chain_style.h"

namespace vantrel {

namespace {

template <typename List>
auto at_index(List& list, std::size_t index)
{
    return list.begin() + static_cast<std::ptrdiff_t>(index);
}

}  // namespace

ChainPoint ChainOnCanvas::point(std::size_t index) const
{
    const CanvasItem* marker = canvas_.find(point_obj_.at(index));
    return {points().at(index), picture_points().at(index), marker ? marker->fill : kOwnClickedColor};
}

std::vector<ChainPoint> ChainOnCanvas::whole() const
{
    std::vector<ChainPoint> chain;
    chain.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        chain.push_back(point(i));
    return chain;
}

bool ChainOnCanvas::placed_by_demonstration() const
{
    for (std::size_t i = 0; i < size(); ++i) {
        if (point(i).own != kPurple)
            return false;
    }
    return size() > 0;
}

// Puts a point into the chain at index, drawn as a click draws it: its own
// marker and the own line arriving at it, then the ghost copies. A point
// put between two others takes the line that joined them as its leaving
// line; each line keeps the colour of the point it arrives at.
void ChainOnCanvas::insert(std::size_t index, const ChainPoint& point)
{
    const std::vector<PointF>& points = chain_.points();
    const std::size_t n = points.size();
    const double r = kBrushSize;
    const PointF at = point.canvas;

    const ItemId own = canvas_.create_oval(at.x - r, at.y - r, at.x + r, at.y + r, point.own,
                                           kMarkerOutline, 1.0);
    std::optional<ItemId> own_arriving, own_leaving;
    if (index > 0) {
        const PointF previous = points[index - 1];
        own_arriving = canvas_.create_line(previous.x, previous.y, at.x, at.y, point.own, kLineWidth);
    } else if (n > 0) {
        const PointF next = points[0];
        own_leaving = canvas_.create_line(at.x, at.y, next.x, next.y, this->point(0).own, kLineWidth);
    }
    const ItemId ghost = canvas_.create_oval(at.x - r, at.y - r, at.x + r, at.y + r, kPurple, kGhostRim, 1.0);
    if (own_arriving) {
        const PointF previous = points[index - 1];
        const ItemId ghost_line = canvas_.create_line(previous.x, previous.y, at.x, at.y, kPurple, kLineWidth);
        // The line from index - 1 to the old point index now leaves the new point.
        if (index < n)
            place_segment(index - 1, at, points[index]);
        line_obj_.insert(at_index(line_obj_, index - 1), *own_arriving);
        ghost_line_obj_.insert(at_index(ghost_line_obj_, index - 1), ghost_line);
    } else if (own_leaving) {
        const PointF next = points[0];
        line_obj_.insert(line_obj_.begin(), *own_leaving);
        ghost_line_obj_.insert(ghost_line_obj_.begin(),
                               canvas_.create_line(at.x, at.y, next.x, next.y, kPurple, kLineWidth));
    }
    point_obj_.insert(at_index(point_obj_, index), own);
    ghost_point_obj_.insert(at_index(ghost_point_obj_, index), ghost);
    chain_.insert(index, at, point.picture);
}

// Takes a point out of the chain. Its neighbours are joined by the line
// that left it, so that line keeps the colour of the point it arrives at.
void ChainOnCanvas::erase(std::size_t index)
{
    const std::vector<PointF>& points = chain_.points();
    const std::size_t n = points.size();
    canvas_.remove(point_obj_[index]);
    canvas_.remove(ghost_point_obj_[index]);
    if (n > 1) {
        // The line arriving at the point goes; for the first point, the one leaving it.
        const std::size_t gone = index > 0 ? index - 1 : 0;
        canvas_.remove(line_obj_[gone]);
        canvas_.remove(ghost_line_obj_[gone]);
        line_obj_.erase(at_index(line_obj_, gone));
        ghost_line_obj_.erase(at_index(ghost_line_obj_, gone));
        if (index > 0 && index + 1 < n)
            place_segment(index - 1, points[index - 1], points[index + 1]);
    }
    point_obj_.erase(at_index(point_obj_, index));
    ghost_point_obj_.erase(at_index(ghost_point_obj_, index));
    chain_.erase(index);
}

void ChainOnCanvas::relocate(std::size_t index, PointF at, PointF on_picture)
{
    chain_.move(index, at, on_picture);
    draw_point_items(index, at);
}

void ChainOnCanvas::draw_point_items(std::size_t index, PointF at)
{
    const std::vector<PointF>& points = chain_.points();
    place_marker(point_obj_[index], at);
    place_marker(ghost_point_obj_[index], at);
    if (index > 0)
        place_segment(index - 1, points[index - 1], at);
    if (index + 1 < points.size())
        place_segment(index, at, points[index + 1]);
}

std::optional<std::size_t> ChainOnCanvas::point_at(double x, double y, double radius_scale) const
{
    // Before Start the ghost markers lie over the chain's own ones; the
    // uppermost of them is the one seen, and the one meant.
    std::optional<std::size_t> found;
    std::uint64_t highest = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        const CanvasItem* marker = canvas_.find(ghost_point_obj_.at(i));
        if (!marker)
            continue;
        const double cx = (marker->x1 + marker->x2) / 2, cy = (marker->y1 + marker->y2) / 2;
        const double radius = (marker->x2 - marker->x1) / 2 * radius_scale;
        if (dist(cx, cy, x, y) <= radius && (!found || marker->z > highest)) {
            found = i;
            highest = marker->z;
        }
    }
    return found;
}

std::optional<std::size_t> ChainOnCanvas::nearest_point(double x, double y) const
{
    const std::vector<PointF>& points = chain_.points();
    std::optional<std::size_t> found;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = dist(points[i].x, points[i].y, x, y);
        if (d <= nearest) {  // the later of equally near points, drawn above
            nearest = d;
            found = i;
        }
    }
    return found;
}

void ChainOnCanvas::follow(const PicturePlacement& after)
{
    std::vector<PointF> at;
    at.reserve(size());
    for (const PointF& point : picture_points())
        at.push_back(after.to_canvas(point));
    for (std::size_t i = 0; i < at.size(); ++i)
        place_marker(ghost_point_obj_.at(i), at[i]);
    for (std::size_t i = 0; i + 1 < at.size(); ++i)
        canvas_.set_coords(ghost_line_obj_.at(i), at[i].x, at[i].y, at[i + 1].x, at[i + 1].y);

    if (chain_.points_fixed())
        return;
    for (std::size_t i = 0; i < at.size(); ++i)
        place_marker(point_obj_.at(i), at[i]);
    for (std::size_t i = 0; i + 1 < at.size(); ++i)
        canvas_.set_coords(line_obj_.at(i), at[i].x, at[i].y, at[i + 1].x, at[i + 1].y);
    chain_.place(std::move(at));
}

void ChainOnCanvas::follow_turn(const PictureTurn& before, const PictureTurn& after,
                                const PicturePlacement& placement)
{
    for (std::size_t i = 0; i < size(); ++i)
        chain_.set_picture_point(i, between_turns(before, after, picture_points()[i]));
    follow(placement);
}

void ChainOnCanvas::rebase(const PicturePlacement& before, const PicturePlacement& after)
{
    for (std::size_t i = 0; i < size(); ++i)
        chain_.set_picture_point(i, after.to_picture(before.to_canvas(picture_points()[i])));
}

void ChainOnCanvas::straighten(std::vector<double> rescaled_lengths)
{
    chain_.set_rescaled_lengths(std::move(rescaled_lengths));
}

void ChainOnCanvas::draw_straightening(const std::vector<PointF>& by, const std::vector<PointF>& at,
                                       Rgb line_color)
{
    const std::size_t n = point_obj_.size();
    if (n > 0 && line_obj_.size() == n - 1 && straightened_stacking_ == canvas_.stacking()) {
        // Each item where it lies; a point that did not move leaves its
        // marker, and a line between two such points, untouched.
        const auto still = [&](std::size_t i) { return by[i].x == 0.0 && by[i].y == 0.0; };
        for (std::size_t i = 0; i < n; ++i) {
            if (!still(i))
                canvas_.move(point_obj_[i], by[i].x, by[i].y);
            if (i > 0 && !(still(i - 1) && still(i)))
                canvas_.set_coords(line_obj_[i - 1], at[i - 1].x, at[i - 1].y, at[i].x, at[i].y);
        }
        return;
    }
    for (ItemId line : line_obj_)
        canvas_.remove(line);
    line_obj_.clear();
    line_obj_.reserve(n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i < n; ++i) {
        canvas_.raise(point_obj_[i]);
        canvas_.move(point_obj_[i], by[i].x, by[i].y);
        if (i > 0)
            line_obj_.push_back(canvas_.create_line(at[i - 1].x, at[i - 1].y, at[i].x, at[i].y, line_color, kLineWidth));
    }
    straightened_stacking_ = canvas_.stacking();
}

void ChainOnCanvas::clear()
{
    chain_.clear();
    straightened_stacking_.reset();
    point_obj_.clear();
    ghost_point_obj_.clear();
    line_obj_.clear();
    ghost_line_obj_.clear();
}

void ChainOnCanvas::place_segment(std::size_t segment, PointF from, PointF to)
{
    canvas_.set_coords(line_obj_[segment], from.x, from.y, to.x, to.y);
    canvas_.set_coords(ghost_line_obj_[segment], from.x, from.y, to.x, to.y);
}

void ChainOnCanvas::place_marker(ItemId id, PointF at)
{
    const double r = kBrushSize;
    canvas_.set_coords(id, at.x - r, at.y - r, at.x + r, at.y + r);
}

}  // namespace vantrel
