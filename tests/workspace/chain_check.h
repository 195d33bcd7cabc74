/*
 * Compares a workspace's chain with the items drawn for it, stopping at the first mismatch with a
 * message that says what differs. List sizes and item counts come first, then each point, then
 * each segment. That order matters: the loops index parallel lists by one shared count, and the
 * segment loop uses markers the point loop has already found on the canvas. The result is an
 * AssertionResult, so EXPECT_TRUE or ASSERT_TRUE prints the message by itself.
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

#include "measurement/distance.h"
#include "workspace/workspace.h"

namespace vantrel::testing {

inline ::testing::AssertionResult chain_consistent(const Workspace& workspace)
{
    const Workspace& s = workspace;
    const CanvasModel& canvas = workspace.canvas();
    const std::size_t n = s.chain().points().size();
    // The count is unsigned, so an empty chain needs its own case: 0 - 1 would wrap to a huge
    // number of segments.
    const std::size_t segments = n == 0 ? 0 : n - 1;
    auto fail = [](const std::string& why) { return ::testing::AssertionFailure() << why; };
    if (s.chain().point_obj().size() != n || s.chain().ghost_point_obj().size() != n || s.chain().picture_points().size() != n)
        return fail("marker lists differ from " + std::to_string(n) + " points");
    if (s.chain().line_obj().size() != segments || s.chain().ghost_line_obj().size() != segments || s.chain().lengths().size() != segments)
        return fail("line lists differ from " + std::to_string(segments) + " segments");
    // Three points need 6 ovals and 4 lines. Counting the whole canvas also catches items left
    // behind by a deleted point, which no list refers to any longer.
    if (canvas.count(ItemKind::oval) != 2 * n || canvas.count(ItemKind::line) != 2 * segments)
        return fail("the canvas holds " + std::to_string(canvas.count(ItemKind::oval)) + " ovals and " +
                    std::to_string(canvas.count(ItemKind::line)) + " lines for " + std::to_string(n) +
                    " points");
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    const PicturePlacement placement = workspace.placement();
    for (std::size_t i = 0; i < n; ++i) {
        const PointF p = s.chain().points()[i];
        for (ItemId id : {s.chain().point_obj()[i], s.chain().ghost_point_obj()[i]}) {
            const CanvasItem* marker = canvas.find(id);
            if (!marker || marker->kind != ItemKind::oval)
                return fail("marker of point " + std::to_string(i) + " missing");
            // The corners are checked through their midpoint and width, with a small tolerance
            // because adding and subtracting the brush size can round.
            if (!near((marker->x1 + marker->x2) / 2, p.x) || !near((marker->y1 + marker->y2) / 2, p.y) ||
                !near(marker->x2 - marker->x1, 2.0 * Workspace::kBrushSize))
                return fail("a marker of point " + std::to_string(i) + " is not on it");
        }
        // Goes from the stored picture place back to the canvas, so a point whose two positions
        // have drifted apart is caught.
        const PointF on_canvas = placement.to_canvas(s.chain().picture_points()[i]);
        if (std::abs(on_canvas.x - p.x) > 1e-6 || std::abs(on_canvas.y - p.y) > 1e-6)
            return fail("point " + std::to_string(i) + " is not at its place on the picture");
        // Before Start the ghost marker lies over the own one.
        if (canvas.find(s.chain().ghost_point_obj()[i])->z < canvas.find(s.chain().point_obj()[i])->z)
            return fail("the ghost marker of point " + std::to_string(i) + " lies under its own marker");
    }
    for (std::size_t i = 0; i < segments; ++i) {
        const PointF a = s.chain().points()[i], b = s.chain().points()[i + 1];
        for (ItemId id : {s.chain().line_obj()[i], s.chain().ghost_line_obj()[i]}) {
            const CanvasItem* line = canvas.find(id);
            if (!line || line->kind != ItemKind::line)
                return fail("line of segment " + std::to_string(i) + " missing");
            // Compared exactly: a line's ends must be the very numbers stored for its points, not
            // values worked out a second time.
            if (line->x1 != a.x || line->y1 != a.y || line->x2 != b.x || line->y2 != b.y)
                return fail("a line of segment " + std::to_string(i) + " does not join its points");
        }
        if (s.chain().lengths()[i] != dist(a.x, a.y, b.x, b.y))
            return fail("length " + std::to_string(i) + " is not the distance of its points");
        // Both lines were found in the loop above, so neither lookup gives null here.
        if (canvas.find(s.chain().ghost_line_obj()[i])->z < canvas.find(s.chain().line_obj()[i])->z)
            return fail("the ghost line of segment " + std::to_string(i) + " lies under its own line");
        // A line keeps the colour of the point it arrives at.
        if (canvas.find(s.chain().line_obj()[i])->outline != canvas.find(s.chain().point_obj()[i + 1])->fill)
            return fail("the line of segment " + std::to_string(i) + " has another colour than its point");
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vantrel::testing
