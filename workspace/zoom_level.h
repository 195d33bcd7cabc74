#pragma once

#include <optional>
#include <string>

namespace vantrel {

class ChainOnCanvas;

// How far the picture is zoomed, as screen pixels per photograph pixel:
// "масштаб 300 %", "zoom 300 %" (100 % shows the photograph's own pixels).
std::string zoom_level(int percent, bool english);

// The box over the canvas while a chain is being marked: the number of
// points (marking_count) and, while zoomed in, the zoom level:
// "Точек: 12 · масштаб 300 %".
std::optional<std::string> canvas_status(const ChainOnCanvas& chain, bool zoomed, int percent, bool english);

}  // namespace vantrel
