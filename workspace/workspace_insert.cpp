// Putting a point into the chain between two of its points (Shift with a
// click, or with Enter at the keyboard's crosshair), for a feature the
// student passed over.

#include "workspace/chain_style.h"
#include "workspace/insert_position.h"
#include "workspace/workspace.h"

namespace vantrel {

void Workspace::insert_point(int x, int y)
{
    if (!can_edit())
        return;
    gesture_.cancel();
    const PointF at{double(x), double(y)};
    const std::size_t index = insert_position(chain_.points(), at);
    chain_.insert(index, {at, placement().to_picture(at), kOwnClickedColor});
    // The step an added point makes: undone, the point at `index` goes.
    history_.record({EditKind::add, index, {}, chain_.point(index), {}, placement(), {}});
}

}  // namespace vantrel
