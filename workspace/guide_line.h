#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

class Workspace;

// What the workspace asks of the student now, as the line over the canvas
// says it: from an empty canvas through marking and Start to reading the
// result, and what a demonstration is doing.
enum class GuideStep {
    place_points,          // no points yet
    marking,               // points being placed, before Start
    demonstration_running, // the program is placing its points
    demonstration_placed,  // the demonstration's chain waits for Start
    straightening,         // the animation runs
    read_result,           // the values are shown
    scale_line,            // a line for the photograph's scale is to be drawn
};

GuideStep guide_step(const Workspace& workspace);

// The line itself, in Russian or English (UTF-8), in words a
// fourteen-year-old reads at a glance.
std::string guide_text(GuideStep step, std::size_t points, bool english);

// What the line shows now. Once the straightened chain's reading is there,
// the reading itself leads (its words, the coefficient and its interval),
// then the mean step in the photograph's pixels, then how to read the
// result; a line too narrow for all of it drops `hint` first.
struct GuideMessage {
    std::string headline;  // the reading, empty before it is known
    std::string detail;    // what to do now, or the step in the photograph
    std::string hint;      // how to read the result, after the step
    std::string tip;       // the reading with its p-value, and the hint, for a tooltip
};
GuideMessage guide_message(const Workspace& workspace, bool english);

}  // namespace vantrel
