/*
 * Straightens a chain of points onto a horizontal band, one step per frame. The link lengths are
 * scaled to span about 80% of the canvas width, the targets are laid out from them, and each point
 * then travels by a constant shift until it is within one pixel of its target. What the first
 * frame works out stays in state_ and is reused by later frames, so the order matters: lengths,
 * then x targets, then target points, then shifts. On arrival animation_state gives way to
 * calculation_state.
 */
#include "analysis/rescale_animation.h"

#include <cmath>

#include "workspace/chain.h"
#include "workspace/workspace.h"

namespace vantrel {

// Lengths 30 and 50 on a canvas 1000 wide give 0.8 * 1000 / 80 = 10. An empty chain, or one whose
// lengths add up to nothing, gives 0 instead of dividing by zero.
double scale_factor(const std::vector<double>& lengths, int width)
{
    double sum = 0.0;
    for (double length : lengths)
        sum += length;
    return sum > 0.0 ? 0.8 * width / sum : 0.0;
}

// Whole results matter to target_xs, which casts each length to an integer and would otherwise
// drop the fractions.
std::vector<double> rescale_lengths(const std::vector<double>& lengths, double factor)
{
    std::vector<double> rescaled;
    rescaled.reserve(lengths.size());
    for (double length : lengths)
        rescaled.push_back(std::nearbyint(length * factor));  // default mode: ties to even
    return rescaled;
}

// Keeps a running sum, so there is one more x than there are lengths: {300, 500} at width 1000
// gives 100, 400, 900.
std::vector<long long> target_xs(const std::vector<double>& rescaled, int width)
{
    const auto start = static_cast<long long>(std::trunc(0.1 * width));
    std::vector<long long> xs;
    xs.reserve(rescaled.size() + 1);
    long long x = 0;
    xs.push_back(start);
    for (double length : rescaled) {
        x += static_cast<long long>(length);
        xs.push_back(x + start);
    }
    return xs;
}

// Leaves 20 pixels around the chain's place on every side: a 1000 by 600 canvas gives corners (80,
// 280) and (920, 320).
BandRect band_rect(int width, int height)
{
    const int middle = height / 2;
    return {std::trunc(0.1 * width - 20), static_cast<double>(middle - 20),
            std::trunc(0.9 * width + 20), static_cast<double>(middle + 20)};
}

void Workspace::speed_wrap(int value)
{
    // A larger value means fewer frames: 1000 leaves a divisor of 1, while 1 leaves 1000. Shifts
    // already worked out keep the old divisor.
    state_.smoothness = 1001 - value;
}

void Workspace::start_btn_wrap()
{
    // One button has two roles. Both the animation and the demonstration clear allow_add, so a
    // press during either restarts.
    if (state_.allow_add)
        start_animation();
    else
        restart();
}

void Workspace::start_animation()
{
    if (state_.points.empty())
        return;
    if (!state_.animation_state && !state_.demo_state)
        set_animation_running();
}

// One frame: every point moves one step towards its place on the band, the
// connecting lines are drawn anew, and the end of the trip hands over to
// the calculation phase of the same tick.
void Workspace::animation_phase()
{
    auto& s = state_;
    const auto [width, height] = edges_;
    s.allow_add = false;
    ui_.set_start_text(start_busy_text());

    if (!s.points_fixed)
        record_start();
    // The lengths are overwritten in place, so without this flag every frame would scale them
    // again.
    if (!s.lengths_rescaled) {
        s.lengths = rescale_lengths(s.lengths, scale_factor(s.lengths, width));
        s.lengths_rescaled = true;
    }
    s.points_fixed = true;
    // Kept after the first frame, so a canvas resized midway doesn't move the targets.
    if (!s.coords_x)
        s.coords_x = target_xs(s.lengths, width);
    if (!s.new_coords) {
        std::vector<PointF> targets;
        targets.reserve(s.points.size());
        for (std::size_t i = 0; i < s.points.size(); ++i)
            targets.push_back({static_cast<double>(s.coords_x->at(i)),
                               static_cast<double>(height / 2)});
        s.new_coords = std::move(targets);
        const BandRect band = band_rect(width, height);
        canvas_.create_rectangle(band.x1, band.y1, band.x2, band.y2, color_from_name("white"),
                                 color_from_name("black"), 1.0);
    }
    // The moving positions live in this copy; s.points keeps the places the trip began from.
    if (!s.check_copy)
        s.check_copy = s.points;
    // With smoothness 100, a point 200 pixels from its target moves 2 pixels a frame.
    if (!s.shifts) {
        std::vector<PointF> shifts;
        shifts.reserve(s.points.size());
        for (std::size_t i = 0; i < s.points.size(); ++i)
            shifts.push_back({((*s.new_coords)[i].x - s.points[i].x) / s.smoothness,
                              ((*s.new_coords)[i].y - s.points[i].y) / s.smoothness});
        s.shifts = std::move(shifts);
    }

    for (ItemId line : s.line_obj)
        canvas_.remove(line);
    s.line_obj.clear();

    const Rgb line_color = color_from_name("#9400d4");
    auto& current = *s.check_copy;
    auto& shifts = *s.shifts;
    const auto& targets = *s.new_coords;
    bool all_arrived = true;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        canvas_.raise(s.point_obj[i]);
        canvas_.move(s.point_obj[i], shifts[i].x, shifts[i].y);
        current[i].x += shifts[i].x;
        current[i].y += shifts[i].y;
        if (i > 0) {
            s.line_obj.push_back(canvas_.create_line(current[i - 1].x, current[i - 1].y,
                                                     current[i].x, current[i].y, line_color,
                                                     kLineWidth));
        }
        // A zero shift parks this point while the others travel on; the trip ends once every shift
        // is zero.
        if (dist(current[i].x, current[i].y, targets[i].x, targets[i].y) < 1.0)
            shifts[i] = {0.0, 0.0};
        if (shifts[i].x != 0.0 || shifts[i].y != 0.0)
            all_arrived = false;
    }
    if (all_arrived) {
        s.animation_state = false;
        s.calculation_state = true;
    }
}

}  // namespace vantrel
