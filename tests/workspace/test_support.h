#pragma once

// Shared pieces of the core tests: a recording stand-in for the workspace
// page, a fake clock, and a scratch working directory with small pictures.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/pictures/picture_fixtures.h"
#include "measurement/histogram_plan.h"
#include "measurement/reading_texts.h"
#include "pictures/decode_executor.h"
#include "workspace/workspace.h"
#include "workspace/workspace_ui.h"

namespace vantrel::testing {

class RecordingUi : public WorkspaceUi {
public:
    void set_start_text(const std::string& text) override { start_text = text; }
    void set_name_label(const std::string& text) override
    {
        name_label = text;
        name_labels.push_back(text);
    }
    void set_values(const std::string& v, const std::string& m, const std::string& c) override
    {
        variance = v;
        mean = m;
        coef = c;
        ++values_shown;
    }
    void show_histogram(const HistogramPlan& plan) override
    {
        last_plan = plan;
        ++charts_shown;
    }
    void show_reading(const ReadingDisplay& shown) override
    {
        reading = shown;
        ++readings_shown;
    }
    void clear_reading() override { reading.reset(); }
    std::pair<int, int> page_size() const override { return page; }
    void maximise_window() override { ++maximise_requests; }
    std::optional<std::string> choose_picture_file() override { return next_file; }
    void report_error(const FailureText& failure) override
    {
        errors.push_back(failure.message);
        error_details.push_back(failure.detail);
    }
    void set_busy(bool on) override { busy_changes.push_back(on); }
    std::optional<KnownLength> ask_known_length(double line_pixels) override
    {
        asked_lines.push_back(line_pixels);
        return next_length;
    }
    LocalTime local_time() const override { return now; }

    std::string start_text, name_label, variance, mean, coef;
    std::vector<std::string> name_labels;  // every text the label was given
    int values_shown = 0;
    int charts_shown = 0;
    int readings_shown = 0;
    std::optional<ReadingDisplay> reading;  // what the page would show now
    int maximise_requests = 0;
    HistogramPlan last_plan;
    std::pair<int, int> page{1600, 900};
    std::optional<std::string> next_file;
    std::optional<KnownLength> next_length;  // the answer to the scale's question
    std::vector<double> asked_lines;         // every scale line asked about, in photograph pixels
    std::vector<std::string> errors;         // the messages
    std::vector<std::string> error_details;  // the detail of each
    LocalTime now{2026, 12, 17, 9, 5};      // the clock a finished measurement is stamped with
    std::vector<bool> busy_changes;  // every set_busy, in order
    bool busy() const { return !busy_changes.empty() && busy_changes.back(); }
};

// A clock the test moves by hand.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    Clock function()
    {
        return [this] { return now; };
    }
};

// Runs the decode jobs a workspace is given only when the test says so.
class ManualExecutor : public DecodeExecutor {
public:
    void submit(DecodeJob job) override { jobs_.push_back(std::move(job)); }
    std::size_t waiting() const { return jobs_.size(); }
    // Runs the oldest job; false when there is none.
    bool run_next()
    {
        if (jobs_.empty())
            return false;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        job(std::stop_token());
        return true;
    }
    void run_all()
    {
        while (run_next()) {
        }
    }

private:
    std::deque<DecodeJob> jobs_;
};

// A workspace built as the page builds it: catalogue, default picture,
// slider at 750, first tick; then the canvas resized to width x height.
struct WorkspaceRig {
    explicit WorkspaceRig(int width = 1280, int height = 720);

    void run_ticks(int count, std::chrono::milliseconds step = std::chrono::milliseconds(10));
    // Ticks until the flag clears, at most limit ticks; returns ticks run.
    int ticks_until_idle(int limit = 100000);
    void click(int x, int y) { workspace.add_point(x, y); }

    SessionFlags session;
    RecordingUi ui;
    FakeClock clock;
    Workspace workspace;
};

// The same once the user has entered the workspace: the first entry's
// setup has run at the canvas's real size (the preset points fit it, and a
// reopened chain waits for it).
struct EnteredRig : WorkspaceRig {
    explicit EnteredRig(int width = 1280, int height = 720) : WorkspaceRig(width, height)
    {
        session.costil = 1;
        workspace.tick();
    }
};

}  // namespace vantrel::testing
