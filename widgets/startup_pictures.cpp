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

// Before its own PNG reader takes a file, Qt loads every image format
// plugin to ask whether it reads it: a file named .png (the logo) is first
// given to that reader alone, and only if it can't read it to whichever
// reader recognises its contents.
QImage read_image(const QString& path, QString& error)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        QImageReader png(path, "png");
        png.setAutoDetectImageFormat(false);
        png.setAutoTransform(true);
        if (QImage image = png.read(); !image.isNull())
            return image;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);  // EXIF orientation, as the decoder applies it
    QImage image = reader.read();
    if (image.isNull())
        error = reader.errorString();
    return image;
}

}  // namespace

Picture read_startup_picture(const PictureRequest& request)
{
    // A pipe in the picture's place would hold start-up up for good.
    check_picture_file(request.path);
    QString error;
    const QImage image = read_image(QString::fromStdString(request.path), error);
    if (image.isNull())
        throw PictureError(request.path, error.toStdString());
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
