// Entry points of the individual pictures.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <array>

namespace content {

// Flower heads of the demonstration picture, in a 1280x720 frame, in the
// order the program's preset chain visits them.
inline constexpr int kFlowerCount = 15;
extern const std::array<QPointF, kFlowerCount> kFlowerHeads;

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
