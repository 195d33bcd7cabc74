/*
 * Takes a picture from working copy to turned copy to fitted copy to a single canvas item.
 * replace() and turn_by() change only the first two, so fit() and then draw() must follow, in that
 * order, before the canvas shows the result.
 */
#include "workspace/canvas_picture.h"

#include <memory>
#include <utility>

#include "pictures/quarter_turns.h"
#include "workspace/fitted_picture.h"

namespace vantrel {

PicturePlacement CanvasPicture::placement() const
{
    if (!shown_img_)
        return {canvas_.width(), canvas_.height(), canvas_.width(), canvas_.height()};
    return {shown_img_->width, shown_img_->height, canvas_.width(), canvas_.height()};
}

void CanvasPicture::replace(const std::string& name, PictureHandle working)
{
    img_name_ = name;
    source_img_ = std::move(working);
    shown_img_ = source_img_;
    turn_ = source_img_ ? PictureTurn(source_img_->width, source_img_->height) : PictureTurn();
}

void CanvasPicture::turn_by(int quarter_turns)
{
    if (!source_img_)
        return;
    turn_ = turn_.turned(quarter_turns);
    // Always turned from the working copy, so no turn is ever stacked on another.
    shown_img_ = turn_.quarter_turns() == 0
                     ? source_img_
                     : std::make_shared<const Picture>(turned_picture(*source_img_, turn_.quarter_turns()));
}

void CanvasPicture::fit()
{
    // While the canvas is shown this dereferences shown_img_, so a picture must be set first.
    pil_img_ = canvas_shown_ ? std::make_shared<const Picture>(fit_picture(*shown_img_, placement())) : nullptr;
    img_ = pil_img_;
}

void CanvasPicture::draw()
{
    if (img_obj_)
        canvas_.remove(*img_obj_);
    // Reset before the return below, so no id of a removed item stays when there is nothing to
    // draw.
    img_obj_.reset();
    if (!img_)
        return;
    img_obj_ = canvas_.create_picture(0, 0, img_);
    canvas_.lower(*img_obj_);
}

bool CanvasPicture::fits_canvas() const
{
    return img_ && img_->width == canvas_.width() && img_->height == canvas_.height();
}

}  // namespace vantrel
