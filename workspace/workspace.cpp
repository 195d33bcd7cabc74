// The workspace's reset, its animation and demonstration handlers, and the
// tick with its phases.

#include "workspace/workspace.h"


#include <iostream>

#include "measurement/histogram_plan.h"
#include "measurement/reading_texts.h"
#include "measurement/statistics.h"
#include "workspace/chain_results.h"
#include "workspace/chain_style.h"
#include "workspace/photograph_points.h"

namespace vantrel {

namespace {

// A phase that fails is reported on stderr and the loop carries on.
template <typename Phase>
void run_phase(const char* name, Phase&& phase)
{
    try {
        phase();
    } catch (const std::exception& error) {
        std::cerr << "vantrel: " << name << ": " << error.what() << std::endl;
    }
}

}  // namespace

Workspace::Workspace(WorkspaceUi& ui, SessionFlags& session, Clock clock)
    : ui_(ui), session_(session), clock_(std::move(clock))
{
}

const char* Workspace::in_language(const char* russian, const char* english) const
{
    return session_.english == 0 ? russian : english;
}

std::string Workspace::start_idle_text() const
{
    return in_language("Старт", "Start");
}

std::string Workspace::start_busy_text() const
{
    return in_language("Заново", "Restart");
}

void Workspace::restart()
{
    reset_to(std::nullopt);
}

// Back to an empty chain on the current picture. The demonstration counter,
// the cursor, the speed, the preset points and the catalogue survive.
void Workspace::reset_workspace()
{
    gesture_.cancel();
    abandon_scale_line();
    allow_add_ = true;
    ui_.set_start_text(start_idle_text());
    canvas_.clear();
    zoom_to_fit();
    picture_.forget_item();
    chain_.clear();
    animation_.reset();
    results_.reset();
    ui_.clear_reading();
    demo_.stop();
    picture_.draw();
}

void Workspace::speed_wrap(int value)
{
    animation_.set_speed(value);
}

void Workspace::start_btn_wrap()
{
    if (allow_add_)
        start_animation();
    else
        restart();
}

void Workspace::start_animation()
{
    if (chain_.empty())
        return;
    if (!animation_.animation_state() && !demo_.demo_state()) {
        set_animation_running();
        // From this moment on the chain is the one being straightened.
        record_start();
    }
}

void Workspace::demo_start()
{
    if (demo_.demo_state())
        return;
    demo_.request();
    zoom_to_fit();
    // The run's opening reset keeps the chain as it is now: nothing may
    // join it meanwhile.
    gesture_.cancel();
    abandon_scale_line();
    allow_add_ = false;
    ui_.set_start_text(start_busy_text());
}

bool Workspace::has_pending_work() const
{
    return opener_.pending() || session_.costil == 1 || demo_.demo_state() ||
           animation_.animation_state() || results_.calculation_state() || results_.reading_state() ||
           view_.zoomed();
}

bool Workspace::tick()
{
    // Only a resize changes the canvas's size, never a phase.
    edges_ = {canvas_.width(), canvas_.height()};
    // Every phase below waits on one of these flags, and a finished decode
    // on a pending request: an idle tick ends here.
    if (!has_pending_work())
        return false;
    // A picture decoded since the last tick is shown first, as its handler
    // would have shown it.
    run_phase("picture", [this] { apply_opened_picture(); });
    if (session_.costil == 1)
        run_phase("first entry", [this] { first_entry_setup(); });
    if (demo_.demo_state())
        run_phase("demonstration", [this] { demo_phase(); });
    if (animation_.animation_state())
        run_phase("animation", [this] { animation_phase(); });
    bool calculated = false;
    if (results_.calculation_state()) {
        run_phase("calculation", [this] { calculation_phase(); });
        calculated = true;
        if (session_.costil == 0)
            ui_.maximise_window();
    }
    // Never in the tick that showed the values: they are painted first.
    if (results_.reading_state() && !calculated)
        run_phase("reading", [this] { reading_phase(); });
    if (view_.zoomed())
        run_phase("sharp view", [this] { sharp_view_phase(); });
    return true;
}

// Once, at the first entry into the workspace, when the canvas has its real
// size: the default picture again at that size. The demonstration's preset
// points stay as they are; each run maps them onto the picture as shown.
void Workspace::first_entry_setup()
{
    session_.costil = 2;
    preload_decoder();
    if (start_picture_) {
        // The command line's first picture, in place of the default one.
        auto [name, working] = std::move(*start_picture_);
        start_picture_.reset();
        show_picture(name, std::move(working));
        restore_pending_chain();
        return;
    }
    // The default picture's working copy is already here (the prefetch
    // made it while the pages were built): while its file is still in
    // place, it is fitted afresh to the real canvas without a second
    // decode, nor the decoder's libraries. A file gone since is reported
    // as a failed decode would be.
    const std::string name(kDefaultPicture);
    if (picture_.img_name() == name && picture_.source_img() && default_picture_in_place()) {
        show_picture(name, picture_.source_img());
        return;
    }
    load_img(name);
}

// Loads what a run needs before it changes anything. On failure the run is
// called off and the workspace stays as it was.
bool Workspace::prepare_demo_run()
{
    try {
        demo_.prepare(kDefaultPicture);
    } catch (const std::exception& error) {
        demo_.abandon();
        allow_add_ = !chain_.points_fixed();
        ui_.set_start_text(chain_.points_fixed() ? start_busy_text() : start_idle_text());
        FailureText failure = picture_failure(error);
        failure.message.insert(0, in_language("Демонстрация невозможна. ", "The demonstration cannot run. "));
        ui_.report_error(failure);
        return false;
    }
    return true;
}

void Workspace::finish_demo_run()
{
    demo_.finish(canvas_);
    allow_add_ = true;
    ui_.set_start_text(start_idle_text());
}

// One step of the demonstration: the opening reset, then one movement of
// the cursor per tick, a chain point at every arrival.
void Workspace::demo_phase()
{
    if (!demo_.demo_point() && !prepare_demo_run())
        return;
    const auto restart_for_run = [this] {
        restart();
        demo_.request();
        allow_add_ = false;
        ui_.set_start_text(start_busy_text());
    };

    allow_add_ = false;
    ui_.set_start_text(start_busy_text());
    if (demo_.demo_counter() == 0) {
        demo_.mark_opened();
        restart_for_run();
        return;
    }
    if (demo_.pausing(clock_))
        return;

    if (!demo_.demo_point()) {
        // A run places its own fifteen points: one resumed after an
        // interruption starts afresh on whatever was clicked meanwhile.
        if (!chain_.empty())
            restart_for_run();
        const auto [width, height] = edges_;
        const PictureHandle before = picture_.source_img();
        std::optional<ChainEdit> step = reset_step();
        put_picture(kDefaultPicture, demo_.take_picture());
        keep_reset(std::move(step), before);
        demo_.show_cursor(canvas_, {static_cast<double>(width / 2), static_cast<double>(height / 2)});
    }
    const PointF target = demo_.target(placement(), picture_.source_img());
    const std::optional<PointF> reached = demo_.move_cursor(canvas_, target);
    if (!reached)
        return;
    add_demo(reached->x, reached->y);
    if (demo_.arrived()) {
        finish_demo_run();
        return;
    }
    demo_.aim_after_pause(clock_() + kArrivalPause, demo_.target(placement(), picture_.source_img()));
}

// One frame: every point moves one step towards its place on the band, the
// connecting lines are drawn anew, and the end of the trip hands over to
// the calculation phase of the same tick.
void Workspace::animation_phase()
{
    const auto [width, height] = edges_;
    allow_add_ = false;
    ui_.set_start_text(start_busy_text());
    if (!chain_.points_fixed())
        record_start();
    if (animation_.frame(chain_, canvas_, width, height))
        results_.request_calculation();
}

// Rebuilds the histogram and the three values; the boxes change only when
// the chain has been straightened since the last reset.
void Workspace::calculation_phase()
{
    const auto [page_width, page_height] = ui_.page_size();
    const bool english = session_.english != 0;
    HistogramPlan plan = plan_histogram(chain_.lengths(), histogram_title(english), page_width, page_height);
    plan.axis_label = histogram_axis_label(english);
    ui_.show_histogram(plan);
    results_.calculate(chain_.chain());
    ui_.set_values(format_value(results_.std() * results_.std()), format_value(results_.mean()),
                   format_value(results_.coef()));
}

// Works out what the coefficient says about the straightened chain (on the
// executor) and shows it beside the values once it is known; a chain without
// a coefficient shows nothing.
void Workspace::reading_phase()
{
    if (!results_.reading_started())
        results_.start_reading(photograph_lengths(chain_, picture_), *executor_);
    const CoefficientFigures* reading = results_.take_reading();
    if (!reading)
        return;  // still being worked out
    if (reading->verdict == Verdict::none) {
        ui_.clear_reading();
        return;
    }
    ui_.show_reading(reading_display(*reading));
    // A finished measurement joins the lesson's list; the demonstration's own chain is not one.
    if (!chain_.placed_by_demonstration())
        log_.add(MeasurementRecord{chain_results(*this), ui_.local_time()});
}

}  // namespace vantrel
