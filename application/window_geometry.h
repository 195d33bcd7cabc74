#pragma once

#include <QRect>

namespace vantrel {

// The window's size and place when it is not maximised: four fifths of the
// screen's free area each way, centred on it, so restoring the maximised
// window leaves a window one can work in.
QRect restored_geometry(const QRect& available);

}  // namespace vantrel
