#pragma once

#include <optional>

#include "measurement/photo_scale.h"

class QWidget;

namespace vantrel {

// Asks how long the line drawn for the photograph's scale is in the world:
// a number and its unit, millimetres or centimetres. Nothing on cancel.
std::optional<KnownLength> ask_line_length(QWidget* parent, double line_pixels, bool english);

}  // namespace vantrel
