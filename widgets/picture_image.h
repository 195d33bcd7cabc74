#pragma once

#include <QImage>

#include "pictures/picture.h"

namespace vantrel {

// A picture as a QImage ready to paint (RGB32, or premultiplied ARGB32 for
// pictures with transparency).
QImage to_qimage(const Picture& picture);

}  // namespace vantrel
