#pragma once

#include <optional>
#include <string>
#include <utility>

#include "measurement/measurement_record.h"
#include "measurement/photo_scale.h"
#include "workspace/failure_text.h"

namespace vantrel {

struct HistogramPlan;
struct ReadingDisplay;

// What the workspace needs from the widgets that show it. The page
// implements it; tests use a recording fake.
class WorkspaceUi {
public:
    virtual ~WorkspaceUi() = default;

    virtual void set_start_text(const std::string& text) = 0;
    virtual void set_name_label(const std::string& text) = 0;
    virtual void set_values(const std::string& variance, const std::string& mean,
                            const std::string& coefficient) = 0;
    virtual void show_histogram(const HistogramPlan& plan) = 0;
    // The coefficient's scale and reading beside the values, and its removal.
    virtual void show_reading(const ReadingDisplay& reading) = 0;
    virtual void clear_reading() = 0;
    // The workspace page's own size in pixels (not the canvas's).
    virtual std::pair<int, int> page_size() const = 0;
    virtual void maximise_window() = 0;
    // The file-open dialog; nothing when the user cancels.
    virtual std::optional<std::string> choose_picture_file() = 0;
    // A failure the user must see: one line on stderr and a message box,
    // the detail shown only on request.
    virtual void report_error(const FailureText& failure) = 0;
    // Whether a picture is being decoded in the background: the page shows
    // a busy cursor meanwhile, and goes on working.
    virtual void set_busy(bool busy) = 0;
    // Asks how long the line just drawn for the scale is (it is
    // `line_pixels` photograph pixels long); nothing when the user cancels.
    virtual std::optional<KnownLength> ask_known_length(double line_pixels) = 0;
    // The computer's clock, for the time a measurement was finished.
    virtual LocalTime local_time() const = 0;
};

}  // namespace vantrel
