#pragma once

#include <cstddef>
#include <string>

#include "workspace/crosshair.h"

namespace vantrel {

struct HistogramPlan;

// What a screen reader says about the parts of the workspace that show
// data, in Russian or English (UTF-8). The widgets take these as their
// accessible names and descriptions.

// "4 точки", "5 точек", "21 точка"; "1 point", "4 points".
std::string count_of_points(std::size_t points, bool english);

// The canvas: what it is, and the picture on it, the points placed, the
// zoom level (zoom_level) and where the keyboard's crosshair stands.
std::string canvas_name(bool english);
std::string canvas_description(const std::string& picture, std::size_t points, int zoom_percent,
                               CanvasPixel crosshair, bool english);

// The bins of the histogram that hold lengths, low to high, with their
// counts: "20–22: 1, 50–52: 2". Bin edges are rounded to as few decimals
// as their width allows (whole numbers for bins a pixel wide or more).
std::string histogram_description(const HistogramPlan& plan, bool english);

// A value box read with its caption: "Дисперсия 5.9839".
std::string labelled_value(const std::string& caption, const std::string& value);

// The label under the selector: "Изображение: pics/flower.jpg".
std::string picture_label_name(const std::string& picture, bool english);

}  // namespace vantrel
