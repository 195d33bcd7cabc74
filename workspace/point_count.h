#pragma once

#include <optional>
#include <string>

namespace vantrel {

class ChainOnCanvas;

// The number of points, shown over the canvas while a chain is being
// marked: "Точек: 12", "Points: 12" (the number after the word, so Russian
// needs no plural forms). Nothing once the chain is straightened: the
// results speak for it then.
std::optional<std::string> marking_count(const ChainOnCanvas& chain, bool english);

}  // namespace vantrel
