#include "measurement/chain.h"

#include <utility>

#include "measurement/distance.h"

namespace vantrel {

namespace {

double length(PointF from, PointF to)
{
    return dist(from.x, from.y, to.x, to.y);
}

template <typename List>
auto at_index(List& list, std::size_t index)
{
    return list.begin() + static_cast<std::ptrdiff_t>(index);
}

}  // namespace

void Chain::insert(std::size_t index, PointF at, PointF on_picture)
{
    const std::size_t n = points_.size();
    if (index > 0) {
        // The segment from index - 1 now ends at the new point; the one
        // after it leaves the new point for the old point index.
        if (index < n)
            lengths_[index - 1] = length(at, points_[index]);
        lengths_.insert(at_index(lengths_, index - 1), length(points_[index - 1], at));
    } else if (n > 0) {
        lengths_.insert(lengths_.begin(), length(at, points_[0]));
    }
    points_.insert(at_index(points_, index), at);
    picture_points_.insert(at_index(picture_points_, index), on_picture);
}

void Chain::erase(std::size_t index)
{
    const std::size_t n = points_.size();
    if (n > 1) {
        // The segment arriving at the point goes (for the first point, the
        // one leaving it); its neighbours are joined by the other.
        lengths_.erase(at_index(lengths_, index > 0 ? index - 1 : 0));
        if (index > 0 && index + 1 < n)
            lengths_[index - 1] = length(points_[index - 1], points_[index + 1]);
    }
    points_.erase(at_index(points_, index));
    picture_points_.erase(at_index(picture_points_, index));
}

void Chain::move(std::size_t index, PointF at, PointF on_picture)
{
    points_[index] = at;
    picture_points_[index] = on_picture;
    if (index > 0)
        lengths_[index - 1] = length(points_[index - 1], at);
    if (index + 1 < points_.size())
        lengths_[index] = length(at, points_[index + 1]);
}

void Chain::place(std::vector<PointF> at)
{
    points_ = std::move(at);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i)
        lengths_.at(i) = length(points_[i], points_[i + 1]);
}

void Chain::set_picture_point(std::size_t index, PointF on_picture)
{
    picture_points_.at(index) = on_picture;
}

void Chain::set_rescaled_lengths(std::vector<double> rescaled)
{
    lengths_ = std::move(rescaled);
    lengths_rescaled_ = true;
}

void Chain::clear()
{
    points_.clear();
    picture_points_.clear();
    lengths_.clear();
    points_fixed_ = false;
    lengths_rescaled_ = false;
}

}  // namespace vantrel
