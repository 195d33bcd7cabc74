#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pictures/decode_executor.h"
#include "pictures/newest_result.h"
#include "pictures/picture.h"
#include "workspace/picture_placement.h"
#include "workspace/zoom_view.h"

namespace vantrel {

// The visible part of a zoomed picture, drawn sharp for one zoom.
struct SharpPart {
    PictureHandle picture;
    ZoomView::Area area{};  // canvas edge coordinates it covers
    double zoom = 1.0;
};

// What a sharp part is made from: the working copy, and the file it came
// from for zooms beyond the working copy's own resolution.
struct SharpSource {
    PictureHandle working;
    std::string path;
};

// Where the working copy's pixels [x, x + width) x [y, y + height) lie, and
// the size they are drawn at for a zoom.
struct SharpPlan {
    int x = 0, y = 0, width = 0, height = 0;
    int out_width = 0, out_height = 0;
    ZoomView::Area area{};
    // Screen pixels per working-copy pixel: above 1 the working copy is
    // enlarged, and the file may hold more.
    double enlargement = 1.0;
};

// The part of the working copy a view shows (a few pixels more round it, so
// the stretch's kernel has its neighbours), and its size on the screen;
// nothing when the view shows none of the picture.
std::optional<SharpPlan> plan_sharp_part(const ZoomView& view, const PicturePlacement& placement);

// The visible part at a zoom, drawn with Lanczos-3 from the working copy,
// or, where the view enlarges the working copy and the file holds more
// pixels, from the file itself (decoded on the executor).
//
// Made on the executor: a zoom step asks for a new one, which voids the
// ones asked for before; the tick takes it once it is done.
class SharpView {
public:
    // Asks for the part `view` shows; nothing at zoom 1, where the fitted
    // picture is sharp already.
    void request(const ZoomView& view, const PicturePlacement& placement, SharpSource source,
                 DecodeExecutor& executor);
    void forget() { slot_->forget(); }
    std::optional<SharpPart> take() { return slot_->take(); }

private:
    std::shared_ptr<NewestResult<SharpPart>> slot_ = std::make_shared<NewestResult<SharpPart>>();
};

// The working copy's part a plan names, stretched to the plan's size.
Picture stretch_part(const Picture& working, const SharpPlan& plan);

}  // namespace vantrel
