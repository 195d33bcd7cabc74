/*
 * Saves results: it composes the left column's picture, encodes it as PNG and writes bytes to disk
 * with failures put into words. left_column_image and caption_height share one font and padding,
 * so the room reserved for the caption matches the lines drawn. write_file_atomically returns only
 * a reason, which save_failure can wrap into a full sentence.
 */
#include "widgets/results_export.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QSaveFile>
#include <cerrno>
#include <qcustomplot.h>

#include "widgets/canvas_view.h"
#include "widgets/look.h"

namespace vantrel {

namespace {

QString in_language(bool english, const QString& russian, const QString& english_text)
{
    return english ? english_text : russian;
}

}  // namespace

QString save_failure(const QString& path, const QString& reason, bool english)
{
    // The two-argument arg() fills both places in one pass, so a %1 or %2 inside the path is not
    // replaced by the reason.
    return in_language(english, QStringLiteral("Не удалось сохранить файл %1: %2."),
                       QStringLiteral("Could not save the file %1: %2."))
        .arg(QDir::toNativeSeparators(path), reason);
}

std::optional<QString> write_file_atomically(const QString& path, const QByteArray& bytes, bool english)
{
    const QFileInfo info(path);
    if (info.isDir())
        return in_language(english, QStringLiteral("это папка, а не файл"),
                           QStringLiteral("it is a folder, not a file"));
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return in_language(english, QStringLiteral("папки %1 нет"), QStringLiteral("there is no folder %1"))
            .arg(QDir::toNativeSeparators(folder.absolutePath()));

    // Unbuffered: a write cut short (a full disk) shows at once, where a
    // buffered one could reach commit() and replace the old file with part
    // of the new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return in_language(english, QStringLiteral("в этой папке нельзя создать файл (%1)"),
                           QStringLiteral("no file can be created in this folder (%1)"))
            .arg(file.errorString());
    // Cleared so that a value left by an earlier call is not reported as this write's error.
    errno = 0;
    const bool written = file.write(bytes) == bytes.size();
    const int write_errno = errno;
    // A short or failed write skips commit(), the step that puts the new file in the old one's
    // place.
    if (!written || !file.commit()) {
        // Qt's own message comes first; the saved errno fills in when Qt reports none, and without
        // either the general reason stands alone.
        QString detail = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        if (detail.isEmpty() && write_errno != 0)
            detail = qt_error_string(write_errno);
        file.cancelWriting();
        const QString reason = in_language(english,
                                           QStringLiteral("файл не удалось записать целиком, возможно, на диске нет места"),
                                           QStringLiteral("the file could not be written in full; the disk may be full"));
        return detail.isEmpty() ? reason : reason + QStringLiteral(" (%1)").arg(detail);
    }
    return std::nullopt;
}

namespace {

constexpr int kCaptionPadding = 8;

QFont caption_font()
{
    QFont font = times_font(10);
    font.setPixelSize(18);
    return font;
}

}  // namespace

int caption_height(const QStringList& caption)
{
    if (caption.isEmpty())
        return 0;
    // Three lines with a spacing of 21 take 16 + 63 = 79 pixels.
    return 2 * kCaptionPadding + static_cast<int>(caption.size()) * QFontMetrics(caption_font()).lineSpacing();
}

QImage left_column_image(const CanvasView& canvas, QCustomPlot& chart, const QStringList& caption)
{
    const QImage top = canvas.snapshot();
    const QPixmap bottom = chart.toPixmap(chart.width(), chart.height(), 1.0);
    const int under = top.height() + bottom.height();
    // As wide as the wider part. A new QImage holds undefined pixels, so the white fill is needed
    // for the strip beside the narrower part and behind the caption.
    QImage image(std::max(top.width(), bottom.width()), under + caption_height(caption), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, top);
    painter.drawPixmap(0, top.height(), bottom);
    painter.setFont(caption_font());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(caption_font());
    int y = under + kCaptionPadding;
    for (const QString& line : caption) {
        // A line too long for the picture is cut with "…" rather than run off it.
        const int room = image.width() - 2 * kCaptionPadding;
        painter.drawText(QRect(kCaptionPadding, y, room, metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(line, Qt::ElideMiddle, room));
        y += metrics.lineSpacing();
    }
    return image;
}

QByteArray png_bytes(const QImage& image)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, which must therefore outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace vantrel
