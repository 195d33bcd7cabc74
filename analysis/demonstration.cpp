#include <iostream>
#include <memory>

#include "workspace/chain.h"
#include "workspace/picture_io.h"
#include "workspace/workspace.h"

namespace vantrel {

void Workspace::demo_start()
{
    if (!state_.demo_state)
        state_.demo_state = true;
}

// Loads what a run needs before it changes anything: the cursor (once per
// process) and the default picture. On failure the run is called off and
// the workspace stays as it was.
bool Workspace::prepare_demo_run()
{
    try {
        if (!state_.cursor) {
            state_.cursor = std::make_shared<const Picture>(
                load_stretched(kCursorPicture, kCursorSize, kCursorSize, Alpha::keep));
        }
        if (!demo_picture_)
            demo_picture_ = std::make_shared<const Picture>(decode_working_copy(kDefaultPicture));
    } catch (const std::exception& error) {
        abandon_demo_run(in_language("Демонстрация невозможна. ", "The demonstration cannot run. ") +
                         picture_failure(error));
        return false;
    }
    return true;
}

void Workspace::abandon_demo_run(const std::string& message)
{
    auto& s = state_;
    s.demo_state = false;
    s.demo_counter = 0;
    s.allow_add = !s.points_fixed;
    ui_.set_start_text(s.points_fixed ? start_busy_text() : start_idle_text());
    demo_picture_.reset();
    ui_.report_error(message);
}

void Workspace::finish_demo_run()
{
    auto& s = state_;
    if (s.demo_obj)
        canvas_.remove(*s.demo_obj);
    s.demo_obj.reset();
    s.demo_ind.reset();
    s.demo_shift.reset();
    s.demo_state = false;
    s.demo_counter = 0;
    s.allow_add = true;
    ui_.set_start_text(start_idle_text());
}

// One step of the demonstration: the opening reset, then one movement of
// the cursor per tick, a chain point at every arrival.
void Workspace::demo_phase()
{
    auto& s = state_;
    if (!s.demo_point && !prepare_demo_run())
        return;

    s.allow_add = false;
    ui_.set_start_text(start_busy_text());

    if (s.demo_counter == 0) {
        s.demo_counter = 1;
        restart();
        s.demo_state = true;
        s.allow_add = false;
        ui_.set_start_text(start_busy_text());
        return;
    }

    if (demo_resume_at_) {
        // The short pause after an arrival, without holding up the interface.
        if (clock_() < *demo_resume_at_)
            return;
        demo_resume_at_.reset();
    }

    if (!s.demo_point) {
        // A straightened chain can't grow; a run resumed on one starts afresh.
        if (s.points_fixed) {
            restart();
            s.demo_state = true;
            s.allow_add = false;
            ui_.set_start_text(start_busy_text());
        }
        const auto [width, height] = edges_;
        show_picture(kDefaultPicture, std::move(demo_picture_));
        demo_picture_.reset();
        s.demo_point = PointF{static_cast<double>(width / 2), static_cast<double>(height / 2)};
        const double half = kCursorSize / 2.0;
        s.demo_obj = canvas_.create_picture(s.demo_point->x - half, s.demo_point->y - half, s.cursor);
    }
    if (!s.demo_ind)
        s.demo_ind = 0;
    PointF target = demo_target(static_cast<std::size_t>(*s.demo_ind));
    if (!s.demo_shift)
        s.demo_shift = PointF{(target.x - s.demo_point->x) / 200.0,
                              (target.y - s.demo_point->y) / 200.0};

    canvas_.move(*s.demo_obj, s.demo_shift->x, s.demo_shift->y);
    s.demo_point->x += s.demo_shift->x;
    s.demo_point->y += s.demo_shift->y;

    if (dist(s.demo_point->x, s.demo_point->y, target.x, target.y) < 1.0) {
        // The cursor settles on the flower itself, so the chain's lengths
        // carry no leftover of the last step, whatever the canvas's scale.
        if (s.demo_obj)
            canvas_.move(*s.demo_obj, target.x - s.demo_point->x, target.y - s.demo_point->y);
        s.demo_point = target;
        add_demo(target.x, target.y);
        *s.demo_ind += 1;
        if (*s.demo_ind >= static_cast<int>(s.demo_points.size())) {
            finish_demo_run();
            return;
        }
        demo_resume_at_ = clock_() + kArrivalPause;
        target = demo_target(static_cast<std::size_t>(*s.demo_ind));
        s.demo_shift = PointF{(target.x - s.demo_point->x) / 40.0,
                              (target.y - s.demo_point->y) / 40.0};
    }
}

}  // namespace vantrel
