#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "measurement/point.h"

namespace vantrel {

// A text a view draws beside one marker of the chain.
struct MarkerLabel {
    PointF anchor;     // the marker's centre, canvas coordinates
    std::string text;  // UTF-8
    friend bool operator==(const MarkerLabel&, const MarkerLabel&) = default;
};

// The labels of the chain's markers (shared_markers), in the order of
// their first point. Points are numbered from 1 in chain order.
//
// With numbers, every marker is labelled: "7" for a marker of one point;
// for a marker of several, their numbers and how many: "4–6 ×3" when they
// follow one another, "4, 9 ×2" when they don't, "1–3, 9 ×4" mixed. Past
// kListedRuns runs the list ends in "…" ("1, 5, 9, … ×7"); the count still
// says how many.
// Without numbers only a marker of several points is labelled: "×3".
std::vector<MarkerLabel> marker_labels(const std::vector<PointF>& points, bool numbered);

// How many runs of numbers one label lists at most.
inline constexpr std::size_t kListedRuns = 3;

}  // namespace vantrel
