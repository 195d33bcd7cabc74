#include "workspace/canvas_picture.h"

#include <memory>
#include <utility>

#include "workspace/fitted_picture.h"

namespace vantrel {

PicturePlacement CanvasPicture::placement() const
{
    if (!source_img_)
        return {canvas_.width(), canvas_.height(), canvas_.width(), canvas_.height()};
    return {source_img_->width, source_img_->height, canvas_.width(), canvas_.height()};
}

void CanvasPicture::replace(const std::string& name, PictureHandle working)
{
    img_name_ = name;
    source_img_ = std::move(working);
}

void CanvasPicture::fit()
{
    pil_img_ = canvas_shown_ ? std::make_shared<const Picture>(fit_picture(*source_img_, placement())) : nullptr;
    img_ = pil_img_;
}

void CanvasPicture::draw()
{
    if (img_obj_)
        canvas_.remove(*img_obj_);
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
