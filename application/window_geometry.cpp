/*
 * Shrinks and centres a rectangle in whole pixels, at least one each way.
 */
#include "application/window_geometry.h"

#include <algorithm>

namespace vantrel {

QRect restored_geometry(const QRect& available)
{
    // Multiplying first limits rounding: 1366 wide gives 5464 / 5 = 1092, offset 137.
    const int width = std::max(1, available.width() * 4 / 5);
    const int height = std::max(1, available.height() * 4 / 5);
    return {available.x() + (available.width() - width) / 2,
            available.y() + (available.height() - height) / 2, width, height};
}

}  // namespace vantrel
