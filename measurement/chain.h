#pragma once

#include <cstddef>
#include <vector>

#include "measurement/point.h"

namespace vantrel {

// A chain of points as a value: each point where it was placed (the
// position its lengths are measured at) and where it lies on the picture
// (in the working copy's pixels), and the length of every segment.
//
// Until it is straightened, lengths()[i] is the distance from point i to
// point i + 1, kept so by every change. Straightening fixes the points (no
// more changes) and replaces the lengths by rescaled whole numbers.
class Chain {
public:
    std::size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    const std::vector<PointF>& points() const { return points_; }
    const std::vector<PointF>& picture_points() const { return picture_points_; }
    const std::vector<double>& lengths() const { return lengths_; }
    bool points_fixed() const { return points_fixed_; }
    bool lengths_rescaled() const { return lengths_rescaled_; }

    // A point put in before `index` (index == size() appends it).
    void insert(std::size_t index, PointF at, PointF on_picture);
    void erase(std::size_t index);
    void move(std::size_t index, PointF at, PointF on_picture);
    // Every point placed anew on the same features (the picture is shown at
    // another size): the lengths are measured again.
    void place(std::vector<PointF> at);
    // The same places over another picture: their picture positions change.
    void set_picture_point(std::size_t index, PointF on_picture);

    // Straightening: the points stay as they are from now on, and the
    // lengths become the rescaled ones (once).
    void fix_points() { points_fixed_ = true; }
    void set_rescaled_lengths(std::vector<double> rescaled);

    void clear();

private:
    std::vector<PointF> points_;
    std::vector<PointF> picture_points_;
    std::vector<double> lengths_;
    bool points_fixed_ = false;
    bool lengths_rescaled_ = false;
};

}  // namespace vantrel
