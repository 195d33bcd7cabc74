#pragma once

#include <string>
#include <vector>

namespace vantrel {

// Everything the chart widget needs to draw one histogram of segment
// lengths; computed without any widget so it can be tested as data.
struct HistogramPlan {
    int width_px = 1;   // chart size in pixels
    int height_px = 1;
    std::string title;  // UTF-8
    std::string axis_label;  // the lengths' unit, UTF-8

    // 20 equal bins: bin i covers [edges[i], edges[i+1]); the last bin is
    // closed on the right. edges has counts.size() + 1 entries. The bins run
    // from the smallest to the largest length; when all lengths are equal
    // (v) they run from v - 0.5 to v + 0.5, and with no lengths from 0 to 1.
    std::vector<double> edges;
    std::vector<int> counts;

    std::vector<double> x_ticks;  // 0, 20, 40, ... up to the largest auto tick
    double x_min = 0.0;           // horizontal range, widened to show x_ticks
    double x_max = 1.0;

    // Vertical axis. y_max is the tallest bar, at least 1: the largest whole
    // number the axis has to reach. The drawn range is 0 .. y_top, where
    // y_top = 1.05 * y_max leaves the same 5 % headroom above the tallest
    // bar that common plotting tools leave by default.
    int y_max = 1;
    double y_top = 1.05;
    // Whole-number ticks within 0 .. y_top, starting at 0, in a round step
    // (1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 25, 30, 40, ...): the smallest that
    // keeps the labels one and a half label heights apart, at most ten
    // intervals.
    std::vector<int> y_ticks;
};

constexpr int kHistogramBins = 20;
constexpr int kHistogramTickStep = 20;  // spacing of the horizontal ticks

// The chart's title in the interface's language (UTF-8).
const char* histogram_title(bool english);
// The horizontal axis's label: the lengths are the band's pixels, which
// depend on the window (what compares is their spread against their mean).
const char* histogram_axis_label(bool english);

// Chart size from the workspace page size: 0.8 x page width by page
// height / 6, at least 1 x 1.
//
// The horizontal ticks follow the usual statistics-chart recipe: the axis is
// first given "nice" automatic ticks for the bins' range with 5 % margins on
// both sides (1, 2, 2.5 or 5 times a power of ten, at most 9 intervals, fewer
// on a narrow chart); the largest of them, with its fraction dropped, is the
// last value T the final ticks 0, 20, 40, ... may reach. Tick 0 is always
// present (it is the only one when T < 20, including the theoretical T < 0).
// x_min .. x_max is the automatic range widened just enough to show all of
// the final ticks.
//
// Lengths that are not finite numbers are ignored.
HistogramPlan plan_histogram(const std::vector<double>& lengths, const std::string& title,
                             int page_width, int page_height);

}  // namespace vantrel
