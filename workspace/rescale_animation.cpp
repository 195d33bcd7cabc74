#include "workspace/rescale_animation.h"

#include "measurement/distance.h"
#include "measurement/straightening.h"

namespace vantrel {

void RescaleAnimation::reset()
{
    animation_state_ = false;
    check_copy_.reset();
    shifts_.reset();
    coords_x_.reset();
    new_coords_.reset();
}

// Each piece of the trip is worked out in the first frame that needs it and
// kept until the reset; the first frame also rescales the lengths once.
bool RescaleAnimation::frame(ChainOnCanvas& chain, CanvasModel& canvas, int width, int height)
{
    if (!chain.lengths_rescaled())
        chain.straighten(rescale_lengths(chain.lengths(), scale_factor(chain.lengths(), width)));
    chain.fix_points();
    const std::vector<PointF>& points = chain.points();
    if (!coords_x_)
        coords_x_ = target_xs(chain.lengths(), width);
    if (!new_coords_) {
        std::vector<PointF> targets;
        targets.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            targets.push_back({static_cast<double>(coords_x_->at(i)), static_cast<double>(height / 2)});
        new_coords_ = std::move(targets);
        const BandRect band = band_rect(width, height);
        canvas.create_rectangle(band.x1, band.y1, band.x2, band.y2, color_from_name("white"),
                                color_from_name("black"), 1.0);
    }
    if (!check_copy_)
        check_copy_ = points;
    if (!shifts_) {
        std::vector<PointF> shifts;
        shifts.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            shifts.push_back({((*new_coords_)[i].x - points[i].x) / smoothness_,
                              ((*new_coords_)[i].y - points[i].y) / smoothness_});
        shifts_ = std::move(shifts);
    }

    const Rgb line_color = color_from_name("#9400d4");
    auto& current = *check_copy_;
    auto& shifts = *shifts_;
    const auto& targets = *new_coords_;
    // Every marker moves by its step as the frame begins; a point that has
    // arrived stops for the next frame.
    moves_ = shifts;
    bool all_arrived = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        current[i].x += shifts[i].x;
        current[i].y += shifts[i].y;
        if (dist(current[i].x, current[i].y, targets[i].x, targets[i].y) < 1.0)
            shifts[i] = {0.0, 0.0};
        if (shifts[i].x != 0.0 || shifts[i].y != 0.0)
            all_arrived = false;
    }
    chain.draw_straightening(moves_, current, line_color);
    if (all_arrived)
        animation_state_ = false;
    return all_arrived;
}

}  // namespace vantrel
