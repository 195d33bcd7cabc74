// The maker's emblem: a leaf shaped like a falling drop, with its veins. It
// sits in the logo, and on its own it is the program's icon.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

namespace content {

// Paints the emblem centred on the origin, upright (the logo and the icon
// tilt it). `detailed` adds the side veins, which small icons leave out;
// `minVeinWidth` keeps the main vein visible when drawn small.
void paintEmblem(QPainter &p, bool detailed = true, double minVeinWidth = 0);

// The emblem tilted as in the logo, filling a size x size square with a
// transparent background: the icon at one size, and as SVG.
QImage drawIcon(int size);
QString iconSvg(int size);

// Writes the hicolor icon theme's files below iconsDir:
// hicolor/NxN/apps/vantrel.png for each size and hicolor/scalable/apps/vantrel.svg.
void writeIcons(const QString &iconsDir);

} // namespace content
