// Turning the picture on the canvas by quarter turns, so that a tall
// photograph can fill a wide canvas. It is another view of the same
// photograph, as a resize is: the chain follows its features, the history's
// steps keep theirs, and the photograph's own pixels are unchanged.

#include "pictures/quarter_turns.h"
#include "workspace/workspace.h"

namespace vantrel {

bool Workspace::rotate(int quarter_turns)
{
    // Refused from Start on: the straightened chain and its band are laid
    // out on the canvas as it was, and the ghost would leave them behind.
    // During a demonstration the points placed are the run's own.
    if (!can_edit() || !picture_.source_img() || clockwise_quarter_turns(quarter_turns) == 0)
        return false;
    gesture_.cancel();
    // The turned picture is shown whole, as a new one is.
    zoom_to_fit();
    const PictureTurn before = picture_.turn();
    picture_.turn_by(quarter_turns);
    chain_.follow_turn(before, picture_.turn(), placement());
    results_.request_calculation();
    // Fitted at once, or (while nobody sees the canvas) when it comes back
    // into view: the turned picture no longer fits as the old one did.
    picture_.fit();
    picture_.draw();
    return true;
}

}  // namespace vantrel
