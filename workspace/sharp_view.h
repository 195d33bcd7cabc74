#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "pictures/decode_executor.h"
#include "pictures/newest_result.h"
#include "pictures/photograph_region.h"
#include "pictures/picture.h"
#include "pictures/pixel_rect.h"
#include "workspace/picture_placement.h"
#include "workspace/picture_turn.h"
#include "workspace/zoom_view.h"

namespace vantrel {

// The visible part of a zoomed picture, drawn sharp for one zoom.
struct SharpPart {
    PictureHandle picture;
    ZoomView::Area area{};  // canvas edge coordinates it covers
    double zoom = 1.0;
};

// What a sharp part is made from: the working copy as shown (turned), how
// it is turned, and the file it came from for zooms beyond the working
// copy's own resolution.
struct SharpSource {
    PictureHandle working;
    PictureTurn turn;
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
// ones asked for before; the tick takes it once it is done. A photograph
// with more pixels than its working copy is decoded whole, once, as soon as
// the view is zoomed (PhotographRegions): a region of it is then
// cut from memory in milliseconds, where decoding one from a JPEG's top row
// down costs a large part of the whole decode.
class SharpView {
public:
    // Asks for the part `view` shows; nothing at zoom 1, where the fitted
    // picture is sharp already.
    void request(const ZoomView& view, const PicturePlacement& placement, SharpSource source,
                 DecodeExecutor& executor);
    std::optional<SharpPart> take() { return slot_->take(); }
    // Another picture: the photograph kept for its regions is let go of.
    void forget_photograph();

private:
    std::shared_ptr<NewestResult<SharpPart>> slot_ = std::make_shared<NewestResult<SharpPart>>();
    // The file whose photograph is being kept for its regions: decoded
    // whole on the executor as soon as the view zooms in, ahead of the
    // first region needed, so that each region then comes from memory.
    std::string kept_path_;
    std::shared_ptr<PhotographRegions> regions_ = std::make_shared<PhotographRegions>();
};

// The working copy's part a plan names, stretched to the plan's size.
Picture stretch_part(const Picture& working, const SharpPlan& plan);

// Where the view enlarges the working copy and the file holds more pixels:
// the photograph's own pixels (upright, whole ones) covering the plan's
// part, the canvas area they cover and their size on the screen (as shown).
struct FileRegion {
    PixelRect photograph;
    ZoomView::Area area{};
    int out_width = 0, out_height = 0;
};
std::optional<FileRegion> plan_file_region(const SharpPlan& plan, const SharpSource& source, double zoom);

// The photograph's region, decoded from the file (through `regions`),
// stretched and turned as shown.
Picture decode_file_part(PhotographRegions& regions, const SharpSource& source, const FileRegion& region,
                         std::stop_token stop);

}  // namespace vantrel
