#pragma once

#include <QString>
#include <cstddef>

#include "measurement/histogram_plan.h"
#include "workspace/crosshair.h"

namespace vantrel {

class MenuPage;

// What assistive technology is told about the workspace, in the
// interface's language: the canvas and the histogram as a canvas and a
// chart with names and descriptions, each value box read with its caption,
// the slider by its caption, "<" and ">" by what they do, and the picture
// name label as a picture's name. Names that follow the data are brought up
// to date after every handler and tick, and only when they change.
class WorkspaceAccess {
public:
    explicit WorkspaceAccess(MenuPage& page, bool english);

    // Every name and description in the language given; the captions have
    // already been switched.
    void use_language(bool english);
    // What changed since the last call: points, picture, crosshair, values.
    void refresh();
    // The histogram now on show.
    void histogram_shown(const HistogramPlan& plan);

private:
    void name_fixed_widgets();
    void describe_histogram();

    MenuPage& page_;
    bool english_ = false;
    HistogramPlan plan_;

    // What the names were last made from.
    std::size_t points_ = static_cast<std::size_t>(-1);
    QString picture_;
    CanvasPixel crosshair_{-1, -1};
    int zoom_percent_ = -1;
    QString values_[3];
};

}  // namespace vantrel
