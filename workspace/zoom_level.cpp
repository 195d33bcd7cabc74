/*
 * Words the zoom level in Russian or English and appends it to the marking count; when there is no
 * count there is no status, even while zoomed.
 */
#include "workspace/zoom_level.h"

#include "workspace/point_count.h"

namespace vantrel {

std::string zoom_level(int percent, bool english)
{
    return std::string(english ? "zoom " : "масштаб ") + std::to_string(percent) + " %";
}

std::optional<std::string> canvas_status(const ChainOnCanvas& chain, bool zoomed, int percent, bool english)
{
    std::optional<std::string> status = marking_count(chain, english);
    if (status && zoomed)
        *status += " · " + zoom_level(percent, english);
    return status;
}

}  // namespace vantrel
