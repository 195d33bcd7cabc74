// The emblem, drawn with QPainter for the logo and the PNG icons, and
// written as SVG from the very same paths for the scalable icon.
#include "emblem.h"
#include "common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace content {

namespace {

// Builds one leaf emblem from painter paths and turns it into raster icons and an SVG. The path
// functions give the geometry in emblem units around the origin; paintEmblem draws it and iconSvg
// prints it, both from the same stops, colours and widths, so a changed constant reaches both
// outputs. drawIcon and iconSvg also share one chain of transforms, with scale and centre from
// fitIcon, and must be changed together. writeIcons runs both and stores the results below the
// icon directory.
constexpr double kTilt = -28; // degrees, as the logo holds it
constexpr double kVeinWidth = 3.2;
constexpr double kSideVeinWidth = 1.6;
const QColor kVeinColour(255, 255, 255, 230);
const QColor kSideVeinColour(255, 255, 255, 190);

struct GradientStop {
    double at;
    QColor colour;
};
const std::array<GradientStop, 3> kLeafStops{{
    {0, QColor(120, 196, 92)},
    {0.55, QColor(34, 150, 120)},
    {1, QColor(16, 96, 104)},
}};
// Given in the leaf's own coordinates, from upper left to lower right, so the gradient tilts along
// with the leaf.
const QPointF kGradientFrom(-30, -46), kGradientTo(30, 46);

// Runs from the tip at the top down the right side and back up the left. The left curves are the
// right ones mirrored in reverse order, so a control point changed on one side needs its
// counterpart changed too.
QPainterPath leafPath()
{
    QPainterPath leaf;
    leaf.moveTo(0, -46);
    leaf.cubicTo(18, -22, 34, 2, 30, 20);
    leaf.cubicTo(26, 40, 8, 46, 0, 46);
    leaf.cubicTo(-8, 46, -26, 40, -30, 20);
    leaf.cubicTo(-34, 2, -18, -22, 0, -46);
    return leaf;
}

QPainterPath veinPath()
{
    QPainterPath vein;
    // Starts 2 units inside the lower edge: with half the width of 3.2 as a round cap it reaches y
    // = 45.6, still within the leaf's 46.
    vein.moveTo(0, 44);
    vein.cubicTo(2, 20, -2, -10, 0, -34);
    return vein;
}

// Three pairs, bottom to top, left before right.
std::vector<QPainterPath> sideVeinPaths()
{
    std::vector<QPainterPath> veins;
    for (int i = 0; i < 3; ++i) {
        // The pairs start at y = 24, 7 and -10 with lengths 18, 15 and 12. The lowest pair ends at
        // x = -18 and 18, y = 8.7.
        const double y = 24 - i * 17.0;
        const double len = 18 - i * 3.0;
        for (int side = -1; side <= 1; side += 2) {
            QPainterPath sv;
            sv.moveTo(side * 0.8, y);
            sv.quadTo(side * len * 0.5, y - len * 0.2, side * len, y - len * 0.85);
            veins.push_back(sv);
        }
    }
    return veins;
}

// Scale and centre that fit the tilted leaf into a size x size square with
// a small margin.
struct Fit {
    double scale;
    QPointF centre; // of the tilted leaf, in emblem units
};
Fit fitIcon(int size)
{
    // The box is measured after the tilt, because the tilted leaf has a different extent and
    // centre from the upright one.
    const QRectF box = QTransform().rotate(kTilt).map(leafPath()).boundingRect();
    // Size 16 would get half a pixel and is raised to 1; size 256 gets 8.
    const double margin = std::max(1.0, size / 32.0);
    return {(size - 2 * margin) / std::max(box.width(), box.height()), box.center()};
}

QString number(double v)
{
    QString s = QString::number(v, 'f', 3);
    // Turns 3.200 into 3.2 and 30.000 into 30. The loop ends once the point is gone, so the zero
    // of 30 survives.
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    // Tiny negative values are rounded to -0.000 and trimmed to -0.
    return s == "-0" ? "0" : s;
}

QString svgPath(const QPainterPath &path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = number(e.x) + ' ' + number(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement: d += "M" + point; break;
        case QPainterPath::LineToElement: d += " L" + point; break;
        case QPainterPath::CurveToElement: d += " C" + point; break;
        // A cubic is stored as one curve element and two data elements, so the three points follow
        // a single C. QPainterPath keeps quadratic curves as cubics too, so the side veins need no
        // case of their own.
        case QPainterPath::CurveToDataElement: d += ' ' + point; break;
        }
    }
    return d;
}

QString svgColour(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

QString svgStroke(const QPainterPath &path, const QColor &colour, double width)
{
    // The hex colour carries no alpha, so it is written separately as stroke-opacity: 230 of 255
    // becomes 0.902.
    return QString("    <path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-opacity=\"%3\" "
                   "stroke-width=\"%4\" stroke-linecap=\"round\"/>\n")
        .arg(svgPath(path), svgColour(colour), number(colour.alphaF()), number(width));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        std::exit(1);
    }
    std::printf("wrote %s\n", qPrintable(path));
}

} // namespace

// Draws in the painter's current coordinates and leaves its pen and brush changed.
void paintEmblem(QPainter &p, bool detailed, double minVeinWidth)
{
    QLinearGradient g(kGradientFrom, kGradientTo);
    for (const GradientStop &stop : kLeafStops)
        g.setColorAt(stop.at, stop.colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(leafPath());
    p.setPen(QPen(kVeinColour, std::max(kVeinWidth, minVeinWidth), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(veinPath());
    if (!detailed)
        return;
    p.setPen(QPen(kSideVeinColour, kSideVeinWidth, Qt::SolidLine, Qt::RoundCap));
    for (const QPainterPath &vein : sideVeinPaths())
        p.drawPath(vein);
}

QImage drawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting.
    img.fill(Qt::transparent);
    const Fit fit = fitIcon(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Points pass through these calls from last to first: tilt, move the tilted centre to the
    // origin, scale, then move to the middle of the image. The centre was measured after the tilt,
    // so its shift must stand before the rotate call.
    p.translate(size / 2.0, size / 2.0);
    p.scale(fit.scale, fit.scale);
    p.translate(-fit.centre);
    p.rotate(kTilt);
    // Side veins thinner than a pixel only blur a small icon; the main
    // vein stays at least a pixel wide.
    paintEmblem(p, size >= 48, 1.0 / fit.scale);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QString iconSvg(int size)
{
    const Fit fit = fitIcon(size);
    QString svg;
    svg += QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                   "viewBox=\"0 0 %1 %1\">\n")
               .arg(size);
    // With userSpaceOnUse the end points are read in the coordinates of the path that uses the
    // gradient, so the group's transform applies to them as well.
    svg += QString("  <defs>\n    <linearGradient id=\"leaf\" gradientUnits=\"userSpaceOnUse\" "
                   "x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\">\n")
               .arg(number(kGradientFrom.x()), number(kGradientFrom.y()), number(kGradientTo.x()),
                    number(kGradientTo.y()));
    for (const GradientStop &stop : kLeafStops)
        svg += QString("      <stop offset=\"%1\" stop-color=\"%2\"/>\n").arg(number(stop.at), svgColour(stop.colour));
    svg += "    </linearGradient>\n  </defs>\n";
    // SVG applies this list in the same order as the painter calls in drawIcon.
    svg += QString("  <g transform=\"translate(%1 %1) scale(%2) translate(%3 %4) rotate(%5)\">\n")
               .arg(number(size / 2.0), number(fit.scale), number(-fit.centre.x()), number(-fit.centre.y()),
                    number(kTilt));
    svg += QString("    <path d=\"%1\" fill=\"url(#leaf)\"/>\n").arg(svgPath(leafPath()));
    svg += svgStroke(veinPath(), kVeinColour, kVeinWidth);
    for (const QPainterPath &vein : sideVeinPaths())
        svg += svgStroke(vein, kSideVeinColour, kSideVeinWidth);
    svg += "  </g>\n</svg>\n";
    return svg;
}

void writeIcons(const QString &iconsDir)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString name = QString("%1/hicolor/%2x%2/apps/vantrel.png").arg(iconsDir).arg(size);
        saveImage(drawIcon(size), name);
    }
    writeFile(iconsDir + "/hicolor/scalable/apps/vantrel.svg", iconSvg(128).toUtf8());
}

} // namespace content
