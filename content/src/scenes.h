// Entry points of the individual pictures.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <cstddef>

#include "workspace/demo_presets.h"

namespace content {

// Flower heads of the demonstration picture: the program's preset chain
// points, in its reference frame, in the order the chain visits them.
inline constexpr int kFlowerCount = int(vantrel::kDemoPresetPoints.size());
inline QPointF flowerHead(int i)
{
    const vantrel::PointF &p = vantrel::kDemoPresetPoints[std::size_t(i)];
    return QPointF(p.x, p.y);
}

QImage drawFlowerMeadow();   // pics/flower.jpg
QImage drawFernFrond();      // pics/fern_leaves.jpg, nearly periodic
QImage drawTreeRings();      // pics/tree_rings.jpg, moderately regular
QImage drawRiverStones();    // pics/river_stones.png, irregular

QImage drawLogo();           // logos_smaller.png
QImage drawPortrait(int who);// photos/*.jpg, who = 0..2
QImage drawCursor();         // cursor.png

void writeTheory(const QString &dataDir, const QString &sourceDir); // theory.pdf
void writeDocs(const QString &dataDir, const QString &docsDir);    // docs/flower_points.png

} // namespace content
