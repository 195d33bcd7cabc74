#include "workspace/workspace.h"

namespace vantrel {

// The Delete key on the canvas. The crosshair need not be on a marker: the
// point nearest to it goes, by the same edit a right press on its marker
// makes, so that Ctrl+Z brings it back.
bool Workspace::delete_nearest_point(double x, double y)
{
    cancel_gesture();
    const std::optional<std::size_t> nearest = nearest_point(x, y);
    return nearest && delete_point(*nearest);
}

}  // namespace vantrel
