/*
 * Overrides the WorkspaceUi calls with empty bodies or fixed answers, so a Workspace can run with
 * no window behind it. The one piece of state is the page size taken at construction. Requests for
 * a file or a length return empty at once, so no dialog can hold up a timed run.
 */
#pragma once

// A workspace page that shows nothing, for the benchmarks that drive the
// workspace and its canvas without a window.

#include <optional>
#include <string>
#include <utility>

#include "workspace/workspace_ui.h"

namespace vantrel::bench {

class SilentUi : public WorkspaceUi {
public:
    explicit SilentUi(std::pair<int, int> page = {1920, 1080}) : page_(page) {}
    void set_start_text(const std::string&) override {}
    void set_name_label(const std::string&) override {}
    void set_values(const std::string&, const std::string&, const std::string&) override {}
    void show_histogram(const HistogramPlan&) override {}
    void show_reading(const ReadingDisplay&) override {}
    void clear_reading() override {}
    std::pair<int, int> page_size() const override { return page_; }
    void maximise_window() override {}
    std::optional<std::string> choose_picture_file() override { return std::nullopt; }
    std::optional<KnownLength> ask_known_length(double) override { return std::nullopt; }
    // Returns a value-initialised time instead of reading the clock.
    LocalTime local_time() const override { return {}; }
    void report_error(const FailureText&) override {}
    void set_busy(bool) override {}

private:
    std::pair<int, int> page_;
};

}  // namespace vantrel::bench
