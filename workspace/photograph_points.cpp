/*
 * Carries chain points from the picture as shown to the photograph's pixels, one at a time and in
 * chain order, and takes lengths from the converted points.
 */
#include "workspace/photograph_points.h"

#include "measurement/distance.h"
#include "measurement/results_table.h"
#include "workspace/canvas_picture.h"
#include "workspace/chain_on_canvas.h"

namespace vantrel {

PointF photograph_point(PointF on_picture, const CanvasPicture& picture)
{
    const PictureHandle& source = picture.source_img();
    // The chain lies on the picture as shown; the photograph stands upright.
    const PointF upright = picture.turn().to_upright(on_picture);
    // Without a source there are no sizes to scale by, so the point is only turned upright.
    return source ? photo_pixels(upright, source->width, source->height, source->file_width, source->file_height)
                  : upright;
}

std::vector<PointF> photograph_points(const ChainOnCanvas& chain, const CanvasPicture& picture)
{
    std::vector<PointF> points;
    points.reserve(chain.picture_points().size());
    for (const PointF& point : chain.picture_points())
        points.push_back(photograph_point(point, picture));
    return points;
}

std::vector<double> photograph_lengths(const ChainOnCanvas& chain, const CanvasPicture& picture)
{
    // Converting before measuring keeps lengths right even if the horizontal and vertical scales
    // differ.
    return segment_lengths(photograph_points(chain, picture));
}

}  // namespace vantrel
