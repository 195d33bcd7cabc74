#include "widgets/marker_label_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "widgets/look.h"

namespace vantrel {

namespace {

constexpr int kFontPixels = 12;
constexpr double kPaddingX = 3.0;
constexpr double kPaddingY = 1.0;
// Between the marker's circle and the nearest corner of its box.
constexpr double kGap = 2.0;
constexpr double kCornerRadius = 3.0;
const QColor kBoxFill(255, 255, 255, 230);
const QColor kBoxEdge(60, 60, 60);
const QColor kText(0, 0, 0);

}  // namespace

QFont marker_label_font()
{
    QFont font = times_font(9);
    font.setPixelSize(kFontPixels);
    return font;
}

QRectF marker_label_box(const QString& text, QPointF centre, int marker_radius, const QRectF& window)
{
    const QFontMetricsF metrics(marker_label_font());
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY);
    // The box's corner nearest the marker sits just off the circle at 45°.
    const double off = marker_radius / std::sqrt(2.0) + kGap;
    QRectF box(QPointF(centre.x() + off, centre.y() - off - size.height()), size);
    if (box.right() > window.right())
        box.moveRight(centre.x() - off);
    if (box.top() < window.top())
        box.moveTop(centre.y() + off);
    return box;
}

void paint_marker_labels(QPainter& painter, const std::vector<MarkerLabel>& labels,
                         const std::function<QPointF(PointF)>& to_screen, int marker_radius)
{
    if (labels.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(marker_label_font());
    const QRectF window = painter.window();
    for (const MarkerLabel& label : labels) {
        const QString text = QString::fromStdString(label.text);
        const QRectF box = marker_label_box(text, to_screen(label.anchor), marker_radius, window);
        painter.setPen(QPen(kBoxEdge, 1.0));
        painter.setBrush(kBoxFill);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
        painter.setPen(kText);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

}  // namespace vantrel
