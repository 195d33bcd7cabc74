/*
 * Builds the caption with a chain's point count, or no caption once its points are fixed.
 */
#include "workspace/point_count.h"

#include "workspace/chain_on_canvas.h"

namespace vantrel {

std::optional<std::string> marking_count(const ChainOnCanvas& chain, bool english)
{
    if (chain.points_fixed())
        return std::nullopt;
    return std::string(english ? "Points: " : "Точек: ") + std::to_string(chain.size());
}

}  // namespace vantrel
