#pragma once

#include <vector>

#include "measurement/point.h"

namespace vantrel {

class ChainOnCanvas;
class CanvasPicture;

// The chain's points in the photograph's own pixels, and the lengths
// between them: what the chain measures whatever the window's size, so
// the coefficient's reading and the saved points are the same on every
// screen and whichever way the picture is turned. Points lie on the working
// copy as it is shown: they are turned back upright, and as the copy may
// have been shrunk on loading, the file's own size gives the photograph's
// pixels (a picture of unknown file size keeps the working copy's).
std::vector<PointF> photograph_points(const ChainOnCanvas& chain, const CanvasPicture& picture);
// One place on the picture as shown, in the photograph's own pixels.
PointF photograph_point(PointF on_picture, const CanvasPicture& picture);
std::vector<double> photograph_lengths(const ChainOnCanvas& chain, const CanvasPicture& picture);

}  // namespace vantrel
