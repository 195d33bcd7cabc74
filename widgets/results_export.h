#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class QCustomPlot;

namespace vantrel {

class CanvasView;

// Writes bytes to path through QSaveFile, so that a failure leaves any file
// already there as it was. Nothing on success; otherwise why not, in the
// interface's language, with the system's own words in brackets.
std::optional<QString> write_file_atomically(const QString& path, const QByteArray& bytes, bool english);

// "Could not save the file PATH: REASON." in the interface's language.
QString save_failure(const QString& path, const QString& reason, bool english);

// What the student sees on the left: the canvas's display list (the chain,
// the band, the picture, nothing painted over the view) and the histogram
// under it; then the caption's lines (what the picture shows in numbers),
// one under the other.
QImage left_column_image(const CanvasView& canvas, QCustomPlot& chart, const QStringList& caption);
// The height the caption's lines take under the histogram.
int caption_height(const QStringList& caption);

// An image as the bytes of a PNG file.
QByteArray png_bytes(const QImage& image);

}  // namespace vantrel
