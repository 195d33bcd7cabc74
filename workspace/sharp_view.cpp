#include "workspace/sharp_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "pictures/picture_io.h"

namespace vantrel {

namespace {

// Working-copy pixels taken beyond the visible edge: the Lanczos-3 kernel
// reaches three source pixels out.
constexpr int kKernelMargin = 3;

}  // namespace

std::optional<SharpPlan> plan_sharp_part(const ZoomView& view, const PicturePlacement& placement)
{
    const ZoomView::Area shown = view.visible(placement);
    const double sx = placement.scale_x(), sy = placement.scale_y();
    // The visible part of the picture, in the working copy's edge coordinates.
    const double from_x = std::max(0.0, (shown.left - placement.left()) / sx);
    const double to_x = std::min(double(placement.picture_width()), (shown.right - placement.left()) / sx);
    const double from_y = std::max(0.0, (shown.top - placement.top()) / sy);
    const double to_y = std::min(double(placement.picture_height()), (shown.bottom - placement.top()) / sy);
    if (to_x <= from_x || to_y <= from_y)
        return std::nullopt;
    SharpPlan plan;
    plan.x = std::max(0, int(std::floor(from_x)) - kKernelMargin);
    plan.y = std::max(0, int(std::floor(from_y)) - kKernelMargin);
    const int right = std::min(placement.picture_width(), int(std::ceil(to_x)) + kKernelMargin);
    const int bottom = std::min(placement.picture_height(), int(std::ceil(to_y)) + kKernelMargin);
    plan.width = right - plan.x;
    plan.height = bottom - plan.y;
    plan.area = {placement.left() + plan.x * sx, placement.top() + plan.y * sy, placement.left() + right * sx,
                 placement.top() + bottom * sy};
    plan.out_width = std::max(1, int(std::lround((plan.area.right - plan.area.left) * view.zoom())));
    plan.out_height = std::max(1, int(std::lround((plan.area.bottom - plan.area.top) * view.zoom())));
    plan.enlargement = sx * view.zoom();
    return plan;
}

Picture stretch_part(const Picture& working, const SharpPlan& plan)
{
    Picture part;
    part.width = plan.width;
    part.height = plan.height;
    part.channels = working.channels;
    part.pixels.resize(std::size_t(plan.width) * plan.height * working.channels);
    const std::size_t row = std::size_t(plan.width) * working.channels;
    for (int y = 0; y < plan.height; ++y) {
        std::memcpy(&part.pixels[y * row],
                    &working.pixels[(std::size_t(plan.y + y) * working.width + plan.x) * working.channels], row);
    }
    Picture out = stretch_picture(part, plan.out_width, plan.out_height);
    out.file_width = working.file_width;
    out.file_height = working.file_height;
    return out;
}

void SharpView::request(const ZoomView& view, const PicturePlacement& placement, SharpSource source,
                        DecodeExecutor& executor)
{
    const std::uint64_t id = slot_->ask();
    if (!view.zoomed() || !source.working)
        return;
    const std::optional<SharpPlan> plan = plan_sharp_part(view, placement);
    if (!plan)
        return;
    executor.submit([slot = slot_, id, plan = *plan, zoom = view.zoom(), source = std::move(source)](std::stop_token stop) {
        if (stop.stop_requested() || !slot->wanted(id))
            return;
        try {
            auto picture = std::make_shared<const Picture>(stretch_part(*source.working, plan));
            slot->deliver(id, SharpPart{std::move(picture), plan.area, zoom});
        } catch (const std::exception&) {
            // The enlarged working copy stays on the screen.
        }
    });
}

}  // namespace vantrel
