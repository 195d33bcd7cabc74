/*
 * Produces the visible part of a zoomed picture at screen resolution. A request is planned at
 * once, then a job on the executor cuts the part from the photograph's file where that holds more
 * detail, or stretches the working copy when it doesn't or when decoding fails. Rectangles travel
 * between the canvas, the working copy as shown and the upright photograph as edge coordinates,
 * not pixel centres. Jobs hand results back through a shared slot, under the id of the request
 * they answer.
 */
#include "workspace/sharp_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pictures/photograph_region.h"
#include "pictures/picture_io.h"
#include "pictures/quarter_turns.h"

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
    // Clamping leaves the bounds crossed or equal when the picture lies outside the view, so this
    // also catches a part of no width.
    if (to_x <= from_x || to_y <= from_y)
        return std::nullopt;
    SharpPlan plan;
    // Rounded outwards before the margin is added: a visible span of 100 to 200 becomes 97 to 203,
    // cut short at the picture's own edges.
    plan.x = std::max(0, int(std::floor(from_x)) - kKernelMargin);
    plan.y = std::max(0, int(std::floor(from_y)) - kKernelMargin);
    const int right = std::min(placement.picture_width(), int(std::ceil(to_x)) + kKernelMargin);
    const int bottom = std::min(placement.picture_height(), int(std::ceil(to_y)) + kKernelMargin);
    plan.width = right - plan.x;
    plan.height = bottom - plan.y;
    // The area is worked out from the widened whole pixels, not from the visible bounds, so the
    // drawn part lines up with the picture under it. With left() at 100 and a scale of 0.5, pixel
    // 97 starts at 148.5.
    plan.area = {placement.left() + plan.x * sx, placement.top() + plan.y * sy, placement.left() + right * sx,
                 placement.top() + bottom * sy};
    // Those 106 pixels cover 53 canvas units, which at zoom 4 make 212 on the screen. The minimum
    // of 1 keeps a thin strip from rounding to an empty picture.
    plan.out_width = std::max(1, int(std::lround((plan.area.right - plan.area.left) * view.zoom())));
    plan.out_height = std::max(1, int(std::lround((plan.area.bottom - plan.area.top) * view.zoom())));
    plan.enlargement = sx * view.zoom();
    return plan;
}

Picture stretch_part(const Picture& working, const SharpPlan& plan)
{
    return stretched_region(working, {plan.x, plan.y, plan.width, plan.height}, plan.out_width, plan.out_height);
}

namespace {

// An edge-coordinate rectangle of one picture turned onto another: its
// corners' pixel centres are turned, and the sides sorted again.
struct EdgeRect {
    double left, top, right, bottom;
};

EdgeRect turn_rect(const EdgeRect& rect, const PictureTurn& turn, bool to_upright)
{
    // The turn takes pixel-centre coordinates, in which edge 2 is 1.5; the half is taken off
    // before it and added back after.
    const auto move = [&](double x, double y) {
        const PointF at{x - 0.5, y - 0.5};
        const PointF moved = to_upright ? turn.to_upright(at) : turn.to_shown(at);
        return PointF{moved.x + 0.5, moved.y + 0.5};
    };
    const PointF a = move(rect.left, rect.top), b = move(rect.right, rect.bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

void SharpView::forget_photograph()
{
    slot_->forget();
    // The path is cleared as well, so zooming into the same file later asks for its photograph
    // again.
    if (!kept_path_.empty())
        regions_->forget_photograph();
    kept_path_.clear();
}

std::optional<FileRegion> plan_file_region(const SharpPlan& plan, const SharpSource& source, double zoom)
{
    const Picture& shown = *source.working;
    if (source.path.empty() || plan.enlargement <= 1.0 || shown.file_width <= shown.width ||
        shown.file_height <= shown.height)
        return std::nullopt;
    // The working copy's file size is turned with it, so an odd number of quarter turns swaps the
    // sides back to upright.
    const bool sideways = source.turn.quarter_turns() % 2 != 0;
    const int file_width = sideways ? shown.file_height : shown.file_width;  // upright
    const int file_height = sideways ? shown.file_width : shown.file_height;
    const double per_x = double(file_width) / source.turn.upright_width();
    const double per_y = double(file_height) / source.turn.upright_height();
    const EdgeRect upright = turn_rect({double(plan.x), double(plan.y), double(plan.x + plan.width),
                                        double(plan.y + plan.height)},
                                       source.turn, true);
    FileRegion region;
    // Whole file pixels are taken outwards. With a file 4000 wide and an upright copy 1500 wide,
    // edge 97 falls at 258.67 and is taken from 258, which is 96.75 on the copy.
    const int left = std::max(0, int(std::floor(upright.left * per_x)));
    const int top = std::max(0, int(std::floor(upright.top * per_y)));
    const int right = std::min(file_width, int(std::ceil(upright.right * per_x)));
    const int bottom = std::min(file_height, int(std::ceil(upright.bottom * per_y)));
    if (right <= left || bottom <= top)
        return std::nullopt;
    region.photograph = {left, top, right - left, bottom - top};
    // The whole photograph pixels taken reach a little past the plan's part:
    // where they lie, on the working copy as shown and then on the canvas.
    const EdgeRect taken = turn_rect({left / per_x, top / per_y, right / per_x, bottom / per_y}, source.turn, false);
    // Canvas units per working-copy pixel, recovered from the plan; they carry the small
    // overreach, such as 96.75 instead of 97, onto the canvas.
    const double canvas_per_x = (plan.area.right - plan.area.left) / plan.width;
    const double canvas_per_y = (plan.area.bottom - plan.area.top) / plan.height;
    region.area = {plan.area.left + (taken.left - plan.x) * canvas_per_x,
                   plan.area.top + (taken.top - plan.y) * canvas_per_y,
                   plan.area.left + (taken.right - plan.x) * canvas_per_x,
                   plan.area.top + (taken.bottom - plan.y) * canvas_per_y};
    region.out_width = std::max(1, int(std::lround((region.area.right - region.area.left) * zoom)));
    region.out_height = std::max(1, int(std::lround((region.area.bottom - region.area.top) * zoom)));
    return region;
}

Picture decode_file_part(PhotographRegions& regions, const SharpSource& source, const FileRegion& region,
                         std::stop_token stop)
{
    const bool sideways = source.turn.quarter_turns() % 2 != 0;
    // The output size is as shown but decoding is upright: for a quarter turn, 800 by 600 is
    // decoded as 600 by 800 and then turned.
    const Picture upright = regions.decode_region(source.path, region.photograph, sideways ? region.out_height : region.out_width,
                                          sideways ? region.out_width : region.out_height, std::move(stop));
    if (source.turn.quarter_turns() == 0)
        return upright;
    return turned_picture(upright, source.turn.quarter_turns());
}

void SharpView::request(const ZoomView& view, const PicturePlacement& placement, SharpSource source,
                        DecodeExecutor& executor)
{
    // Taken before the early returns, so a view that needs no sharp part still voids the older
    // requests.
    const std::uint64_t id = slot_->ask();
    if (!view.zoomed() || !source.working)
        return;
    const std::optional<SharpPlan> plan = plan_sharp_part(view, placement);
    if (!plan)
        return;
    const Picture& shown = *source.working;
    if (!source.path.empty() && source.path != kept_path_ &&
        (shown.file_width > shown.width || shown.file_height > shown.height)) {
        // Recorded before the decode has run, so further zoom steps on this file don't submit it
        // again, even if it fails.
        kept_path_ = source.path;
        executor.submit([regions = regions_, path = source.path](std::stop_token stop) {
            try {
                regions->keep_photograph(path, std::move(stop));
            } catch (const std::exception&) {
                // Each region is then decoded from the file, or the working copy stands in.
            }
        });
    }
    // The job holds its own copies and shared pointers and doesn't touch this object, so it can
    // run on after the view is gone. The plan is copied and the source moved in, as neither is
    // needed here afterwards.
    executor.submit([slot = slot_, regions = regions_, id, plan = *plan, zoom = view.zoom(),
                     source = std::move(source)](std::stop_token stop) {
        if (stop.stop_requested() || !slot->wanted(id))
            return;
        // Beyond the working copy's resolution, from the photograph's own
        // pixels; from the working copy where that can't be had.
        if (const std::optional<FileRegion> region = plan_file_region(plan, source, zoom)) {
            try {
                auto picture = std::make_shared<const Picture>(decode_file_part(*regions, source, *region, stop));
                // Delivered with the region's area, since the file pixels reach a little past the
                // plan's; the fallback below uses the plan's own.
                slot->deliver(id, SharpPart{std::move(picture), region->area, zoom});
                return;
            } catch (const std::exception&) {
                // A failed decode falls through to the working copy, unless the job was stopped or
                // a newer request has made its result useless.
                if (stop.stop_requested() || !slot->wanted(id))
                    return;
            }
        }
        try {
            auto picture = std::make_shared<const Picture>(stretch_part(*source.working, plan));
            slot->deliver(id, SharpPart{std::move(picture), plan.area, zoom});
        } catch (const std::exception&) {
            // The enlarged working copy stays on the screen.
        }
    });
}

}  // namespace vantrel
