// Pictures for docs/ made from the generated files themselves.
#include "common.h"
#include "scenes.h"

#include <QFont>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace content {

// docs/flower_points.png: the demonstration picture with the preset chain
// drawn over it, to show that every point sits on a flower head.
void writeDocs(const QString &dataDir, const QString &docsDir)
{
    QImageReader reader(dataDir + "/pics/flower.jpg");
    QImage img = reader.read();
    // A failed read gives a null image, so this stops before the scaling and the factors below
    // work on an empty size.
    if (img.isNull()) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(reader.fileName()), qPrintable(reader.errorString()));
        std::exit(1);
    }
    // Three quarters of the full size is plenty for documentation.
    img = img.scaledToWidth(img.width() * 3 / 4, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    // Head points are in reference-size pixels, so both factors come from the already reduced
    // image. A picture of reference size gives about 0.75, and the ring radius of 7 becomes about
    // 5.25.
    const double sx = img.width() / double(vantrel::kDemoReferenceWidth);
    const double sy = img.height() / double(vantrel::kDemoReferenceHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f("Liberation Sans");
    f.setPixelSize(int(15 * sx));
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < kFlowerCount; ++i) {
        const QPointF head = flowerHead(i);
        const QPointF c(head.x() * sx, head.y() * sy);
        const double r = 7 * sx;
        // The wide translucent white pass goes first, so the red pass, half as wide, keeps a pale
        // edge on both sides.
        for (int pass = 0; pass < 2; ++pass) {
            p.setPen(QPen(pass == 0 ? QColor(255, 255, 255, 200) : QColor(220, 20, 20), pass == 0 ? 4.0 * sx : 2.0 * sx));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, r, r);
            // The four ticks run from 1.6 r to 0.5 r, crossing the ring but leaving the marked
            // centre open.
            p.drawLine(c + QPointF(-r * 1.6, 0), c + QPointF(-r * 0.5, 0));
            p.drawLine(c + QPointF(r * 0.5, 0), c + QPointF(r * 1.6, 0));
            p.drawLine(c + QPointF(0, -r * 1.6), c + QPointF(0, -r * 0.5));
            p.drawLine(c + QPointF(0, r * 0.5), c + QPointF(0, r * 1.6));
        }
        const QString label = QString::number(i + 1);
        // The box ends 20 units above the point, clear of the ticks, which reach 11.2.
        const QRectF box(c.x() - 14 * sx, c.y() - 38 * sy, 28 * sx, 18 * sy);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawRoundedRect(box, 4 * sx, 4 * sy);
        p.setPen(QColor(200, 20, 20));
        p.drawText(box, Qt::AlignCenter, label);
    }
    p.end();
    saveImage(img, docsDir + "/flower_points.png");
}

} // namespace content
