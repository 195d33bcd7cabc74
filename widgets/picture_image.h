#pragma once

#include <QImage>

#include "pictures/picture.h"

namespace vantrel {

// A picture as a QImage ready to paint (RGB32, or premultiplied ARGB32 for
// pictures with transparency).
QImage to_qimage(const Picture& picture);

// The picture's own pixels seen as a QImage, without a copy: valid only
// while the picture lives and stays unchanged. Painting it costs a little
// more than painting to_qimage's copy; holding it costs nothing.
QImage image_over(const Picture& picture);

}  // namespace vantrel
