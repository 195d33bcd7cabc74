/*
 * Walks the workspace's parallel lists of points, item ids and lengths beside the canvas items
 * they name, and returns a gtest result that carries the first mismatch as its message. The checks
 * build on one another: list sizes come first so that the loops can index freely, and the marker
 * loop proves that every marker exists before the line loop reads a marker's colour. The workspace
 * is only read, so a test can call this between any two steps.
 */
#pragma once

// Whether the chain the workspace holds and the canvas agree: one marker
// and one ghost marker per point, centred on it; one line and one ghost
// line per segment, joining its points; every length the distance of its
// points; every point on its place on the picture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "workspace/chain.h"
#include "workspace/workspace.h"

namespace vantrel::testing {

inline ::testing::AssertionResult chain_consistent(const Workspace& workspace)
{
    const WorkspaceState& s = workspace.state();
    const CanvasModel& canvas = workspace.canvas();
    const std::size_t n = s.points.size();
    // The sizes are unsigned, so n - 1 for an empty chain would wrap to a huge number instead of
    // giving no segments.
    const std::size_t segments = n == 0 ? 0 : n - 1;
    auto fail = [](const std::string& why) { return ::testing::AssertionFailure() << why; };
    if (s.point_obj.size() != n || s.ghost_point_obj.size() != n || s.picture_points.size() != n)
        return fail("marker lists differ from " + std::to_string(n) + " points");
    if (s.line_obj.size() != segments || s.ghost_line_obj.size() != segments || s.lengths.size() != segments)
        return fail("line lists differ from " + std::to_string(segments) + " segments");
    // Counting by kind finds leftovers that no list names: 3 points mean exactly 6 ovals and 4
    // lines, own and ghost together.
    if (canvas.count(ItemKind::oval) != 2 * n || canvas.count(ItemKind::line) != 2 * segments)
        return fail("the canvas holds " + std::to_string(canvas.count(ItemKind::oval)) + " ovals and " +
                    std::to_string(canvas.count(ItemKind::line)) + " lines for " + std::to_string(n) +
                    " points");
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    const PicturePlacement placement = workspace.placement();
    for (std::size_t i = 0; i < n; ++i) {
        const PointF p = s.points[i];
        for (ItemId id : {s.point_obj[i], s.ghost_point_obj[i]}) {
            const CanvasItem* marker = canvas.find(id);
            if (!marker || marker->kind != ItemKind::oval)
                return fail("marker of point " + std::to_string(i) + " missing");
            // The centre is worked out from the corners, so it is compared within 1e-9; the width
            // must be twice kBrushSize.
            if (!near((marker->x1 + marker->x2) / 2, p.x) || !near((marker->y1 + marker->y2) / 2, p.y) ||
                !near(marker->x2 - marker->x1, 2.0 * Workspace::kBrushSize))
                return fail("a marker of point " + std::to_string(i) + " is not on it");
        }
        // The stored picture position is mapped to the canvas again with the current placement, so
        // a chain that did not follow a change of placement fails here. The margin is wider, 1e-6,
        // as the mapping adds its own rounding.
        const PointF on_canvas = placement.to_canvas(s.picture_points[i]);
        if (std::abs(on_canvas.x - p.x) > 1e-6 || std::abs(on_canvas.y - p.y) > 1e-6)
            return fail("point " + std::to_string(i) + " is not at its place on the picture");
        // Before Start the ghost marker lies over the own one.
        if (canvas.find(s.ghost_point_obj[i])->z < canvas.find(s.point_obj[i])->z)
            return fail("the ghost marker of point " + std::to_string(i) + " lies under its own marker");
    }
    for (std::size_t i = 0; i < segments; ++i) {
        const PointF a = s.points[i], b = s.points[i + 1];
        for (ItemId id : {s.line_obj[i], s.ghost_line_obj[i]}) {
            const CanvasItem* line = canvas.find(id);
            if (!line || line->kind != ItemKind::line)
                return fail("line of segment " + std::to_string(i) + " missing");
            // Ends are compared exactly, unlike the marker centres: they must be the points' own
            // coordinates, with no arithmetic in between.
            if (line->x1 != a.x || line->y1 != a.y || line->x2 != b.x || line->y2 != b.y)
                return fail("a line of segment " + std::to_string(i) + " does not join its points");
        }
        if (s.lengths[i] != dist(a.x, a.y, b.x, b.y))
            return fail("length " + std::to_string(i) + " is not the distance of its points");
        // Both ids were found in the loop above, so the results can be dereferenced; an equal z
        // passes.
        if (canvas.find(s.ghost_line_obj[i])->z < canvas.find(s.line_obj[i])->z)
            return fail("the ghost line of segment " + std::to_string(i) + " lies under its own line");
        // A line keeps the colour of the point it arrives at.
        if (canvas.find(s.line_obj[i])->outline != canvas.find(s.point_obj[i + 1])->fill)
            return fail("the line of segment " + std::to_string(i) + " has another colour than its point");
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vantrel::testing
