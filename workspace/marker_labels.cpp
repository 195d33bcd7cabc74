/*
 * Builds the texts beside the markers. Points are first grouped by the marker they share, then
 * each group becomes one label, with its numbers compressed into runs when numbering is on.
 */
#include "workspace/marker_labels.h"

#include <cstddef>

#include "workspace/shared_markers.h"

namespace vantrel {

namespace {

constexpr const char* kRangeDash = "\u2013";
constexpr const char* kTimes = "\u00d7";
constexpr const char* kEllipsis = "\u2026";

// The 1-based numbers of the points at `indices` (ascending), with each
// run of consecutive numbers written as its ends.
std::string numbers_of(const std::vector<std::size_t>& indices)
{
    std::string text;
    std::size_t runs = 0;
    for (std::size_t start = 0; start < indices.size();) {
        std::size_t end = start;
        // Extends the run while the indices stay consecutive: 3, 4, 5, 8 gives the runs 3 to 5 and
        // 8, written "4–6, 9".
        while (end + 1 < indices.size() && indices[end + 1] == indices[end] + 1)
            ++end;
        if (runs > 0)
            text += ", ";
        // Checked after the separator is added and only when another run remains, so exactly
        // kListedRuns runs end without an ellipsis, and a fourth turns "1, 5, 9" into "1, 5, 9,
        // …".
        if (runs == kListedRuns) {
            text += kEllipsis;
            break;
        }
        text += std::to_string(indices[start] + 1);
        if (end > start)
            text += kRangeDash + std::to_string(indices[end] + 1);
        ++runs;
        start = end + 1;
    }
    return text;
}

}  // namespace

std::vector<MarkerLabel> marker_labels(const std::vector<PointF>& points, bool numbered)
{
    std::vector<MarkerLabel> labels;
    for (const std::vector<std::size_t>& marker : shared_markers(points)) {
        // The group's first point anchors the label, so a group must never be empty.
        const PointF anchor = points[marker.front()];
        const std::string count = kTimes + std::to_string(marker.size());
        if (!numbered) {
            if (marker.size() > 1)
                labels.push_back({anchor, count});
        } else if (marker.size() == 1) {
            labels.push_back({anchor, std::to_string(marker.front() + 1)});
        } else {
            labels.push_back({anchor, numbers_of(marker) + " " + count});
        }
    }
    return labels;
}

}  // namespace vantrel
