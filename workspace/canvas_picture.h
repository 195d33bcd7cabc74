#pragma once

#include <optional>
#include <string>

#include "pictures/picture.h"
#include "workspace/canvas_model.h"
#include "workspace/picture_placement.h"
#include "workspace/picture_turn.h"

namespace vantrel {

// The picture on the canvas: its name, its decoded working copy
// (source_img), that copy fitted to the canvas (pil_img, shown as img) and
// the canvas item showing it, beneath everything else. It is fitted from the
// working copy at every canvas size, never from an already fitted picture,
// and not at all while the canvas can't be seen. The working copy stays
// upright; the picture is shown turned by turn() (shown_img), and picture
// coordinates on the canvas are the shown picture's.
class CanvasPicture {
public:
    explicit CanvasPicture(CanvasModel& canvas) : canvas_(canvas) {}

    const std::optional<std::string>& img_name() const { return img_name_; }
    const PictureHandle& source_img() const { return source_img_; }
    const PictureHandle& shown_img() const { return shown_img_; }
    const PictureTurn& turn() const { return turn_; }
    const PictureHandle& pil_img() const { return pil_img_; }
    const PictureHandle& img() const { return img_; }
    const std::optional<ItemId>& img_obj() const { return img_obj_; }
    bool canvas_shown() const { return canvas_shown_; }

    // Where the picture lies on the canvas; without a picture the canvas
    // is its own frame.
    PicturePlacement placement() const;

    // Another working copy under `name`, upright; fit() and draw() show it.
    void replace(const std::string& name, PictureHandle working);
    // The picture turned `quarter_turns` further clockwise (negative:
    // counter-clockwise); fit() and draw() show it.
    void turn_by(int quarter_turns);
    // img becomes the working copy fitted to the canvas, its proportions
    // kept, or nothing while the canvas can't be seen.
    void fit();
    // Draws img at (0, 0) beneath everything else, in place of the previous one.
    void draw();
    // The canvas was emptied: the picture's item is gone with everything else.
    void forget_item() { img_obj_.reset(); }
    // Whether the canvas can be seen; and whether img is fitted to its size.
    void set_canvas_shown(bool shown) { canvas_shown_ = shown; }
    bool fits_canvas() const;

private:
    CanvasModel& canvas_;
    std::optional<std::string> img_name_;
    PictureHandle source_img_;
    PictureHandle shown_img_;  // source_img_ itself while upright
    PictureTurn turn_;
    PictureHandle pil_img_;
    PictureHandle img_;
    std::optional<ItemId> img_obj_;
    bool canvas_shown_ = true;
};

}  // namespace vantrel
