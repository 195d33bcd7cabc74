/*
 * Groups points into markers in two passes. The first looks for near points in the grid cells
 * around each point and merges them in a disjoint-set forest; the second reads the finished roots
 * and lays out the groups. The second pass relies on a root being the smallest index of its set,
 * which the merging keeps true.
 */
#include "workspace/shared_markers.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <unordered_map>

namespace vantrel {

namespace {

struct Cell {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct CellHash {
    std::size_t operator()(const Cell& cell) const
    {
        // Cells left of or above zero are negative; as unsigned values they multiply with
        // wraparound, not signed overflow.
        const auto x = static_cast<std::uint64_t>(cell.x);
        const auto y = static_cast<std::uint64_t>(cell.y);
        return std::hash<std::uint64_t>{}(x * 0x9e3779b97f4a7c15ULL ^ y);
    }
};

Cell cell_of(PointF point)
{
    // Floor keeps the cells equally wide across zero: -0.2 falls in cell -1, where truncation
    // would put it in cell 0 with 0.2.
    return {static_cast<std::int64_t>(std::floor(point.x / kSameMarkerDistance)),
            static_cast<std::int64_t>(std::floor(point.y / kSameMarkerDistance))};
}

bool same_marker(PointF a, PointF b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy <= kSameMarkerDistance * kSameMarkerDistance;
}

// Which points are joined into one marker so far.
class Joined {
public:
    explicit Joined(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }

    std::size_t root(std::size_t i)
    {
        while (parent_[i] != i) {
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }

    // The smaller index stays the root, so a group's root is its first point.
    void join(std::size_t a, std::size_t b)
    {
        a = root(a);
        b = root(b);
        if (a < b)
            parent_[b] = a;
        else if (b < a)
            parent_[a] = b;
    }

private:
    std::vector<std::size_t> parent_;
};

}  // namespace

std::vector<std::vector<std::size_t>> shared_markers(const std::vector<PointF>& points)
{
    Joined joined(points.size());
    // Each cell keeps one point per distinct position in it: repeated
    // points join the first at that position and are not compared again.
    std::unordered_map<Cell, std::vector<std::size_t>, CellHash> cells;
    cells.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PointF at = points[i];
        const Cell home = cell_of(at);
        bool repeated = false;
        // A cell is as wide as the joining distance, so a near point is at most one cell away: 0.4
        // and 0.6 lie in cells 0 and 1. With x at 0, 0.9 and 0.45 on one row, the third point
        // joins the first two.
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = cells.find({home.x + dx, home.y + dy});
                if (found == cells.end())
                    continue;
                for (const std::size_t other : found->second) {
                    if (!same_marker(at, points[other]))
                        continue;
                    joined.join(i, other);
                    repeated = repeated || points[other] == at;
                }
            }
        }
        if (!repeated)
            cells[home].push_back(i);
    }

    std::vector<std::vector<std::size_t>> groups;
    std::vector<std::size_t> group_of_root(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t root = joined.root(i);
        // The root comes first in its group, so its slot is set before a later member reads it.
        if (root == i) {
            group_of_root[i] = groups.size();
            groups.emplace_back();
        }
        groups[group_of_root[root]].push_back(i);
    }
    return groups;
}

}  // namespace vantrel
