#pragma once

#include "measurement/results_table.h"

namespace vantrel {

class Workspace;

// The chain as the workspace holds it. Lengths and values count as
// calculated once the straightened chain's values are shown; during an
// animation, as before Start, only the points and their lengths are given.
// The reading comes with the values: the one the scale shows, or, in the
// tick between the values and the scale, the same figures worked out here.
ChainResults chain_results(const Workspace& workspace);

}  // namespace vantrel
