/*
 * Appends points to the chain through one shared path that also works out each point's place on
 * the picture from the current placement; add_point() may record the step in the history,
 * add_demo() doesn't.
 */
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
    add_chain_point(x, y, kOwnClickedColor);
    // When allow_add holds but can_edit() did not, the point is still added, just not recorded.
    if (recorded) {
        const std::size_t index = state_.points.size() - 1;
        history_.record({EditKind::add, index, {}, chain_point(index), {}, placement()});
    }
}

void Workspace::add_demo(double x, double y)
{
    if (state_.animation_state)
        return;
    add_chain_point(x, y, kPurple);
}

// Appends a point, drawn as any point put into the chain is.
void Workspace::add_chain_point(double x, double y, Rgb own)
{
    const PointF at{x, y};
    insert_chain_point(state_.points.size(), {at, placement().to_picture(at), own});
}

}  // namespace vantrel
