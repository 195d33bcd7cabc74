/*
 * Decodes a picture file with QImageReader into the program's Picture type. The image is flattened
 * to RGB888, copied row by row and then stretched to the requested size or, with no width
 * requested, to what working_size gives; a copy already that large is returned as it is.
 */
#include "widgets/startup_pictures.h"

#include <QImageReader>
#include <QPainter>

#include <cstring>

#include "pictures/picture_file.h"
#include "pictures/picture_io.h"

namespace vantrel {

namespace {

QImage flattened_rgb(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    // Painting over a white ground blends half-transparent pixels into it; converting straight to
    // RGB888 would drop the alpha without blending.
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

Picture to_picture(const QImage& rgb)
{
    Picture picture;
    picture.width = rgb.width();
    picture.height = rgb.height();
    const std::size_t row_bytes = std::size_t(rgb.width()) * 3;
    picture.pixels.resize(row_bytes * rgb.height());
    // QImage pads scan lines to a multiple of four bytes while Picture packs them, so rows are
    // copied singly: 5 pixels are 15 bytes here but 16 there.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(picture.pixels.data() + row_bytes * y, rgb.constScanLine(y), row_bytes);
    return picture;
}

}  // namespace

Picture read_startup_picture(const PictureRequest& request)
{
    // A pipe in the picture's place would hold start-up up for good.
    check_picture_file(request.path);
    QImageReader reader(QString::fromStdString(request.path));
    reader.setAutoTransform(true);  // EXIF orientation, as the decoder applies it
    const QImage image = reader.read();
    if (image.isNull())
        throw PictureError(request.path, reader.errorString().toStdString());
    Picture picture = to_picture(flattened_rgb(image));
    // The image is upright by now; the file's size is too.
    picture.file_width = image.width();
    picture.file_height = image.height();
    if (request.width > 0)
        return stretch_picture(picture, request.width, request.height);
    const auto [width, height] = working_size(picture.width, picture.height, kWorkingMaxSide);
    if (width == picture.width && height == picture.height)
        return picture;
    return stretch_picture(picture, width, height);
}

}  // namespace vantrel
