/*
 * Wraps a picture's pixels as a QImage or converts them into a copy; an empty picture gives a null
 * image.
 */
#include "widgets/picture_image.h"

namespace vantrel {

QImage image_over(const Picture& picture)
{
    if (picture.empty())
        return {};
    const QImage::Format format =
        picture.channels == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    // Rows are packed, so their length is passed: 5 RGB pixels take 15 bytes, where QImage would
    // otherwise assume 16.
    return QImage(picture.pixels.data(), picture.width, picture.height,
                  picture.width * picture.channels, format);
}

QImage to_qimage(const Picture& picture)
{
    if (picture.empty())
        return {};
    return image_over(picture).convertToFormat(picture.channels == 4 ? QImage::Format_ARGB32_Premultiplied
                                                      : QImage::Format_RGB32);
}

}  // namespace vantrel
