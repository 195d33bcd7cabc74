#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "measurement/point.h"
#include "workspace/marker_labels.h"

class QFont;
class QPainter;

namespace vantrel {

// The labels beside the chain's markers (Workspace::marker_labels), drawn
// over the canvas by its view. They are not canvas items: the display list
// never holds them, so whatever renders the display list alone (a saved
// picture of the canvas, the cached layers) comes out without them, and a
// picture a student saves shows their chain as they placed it.
//
// Each label is a small rounded box, white and nearly opaque, with dark
// text, so it reads on light and dark pictures alike. It stands up and to
// the right of its marker's circle (marker_radius screen pixels, the size
// markers keep on screen whatever the zoom), and goes to the left or below
// where that would leave the painter's window. Font and box have fixed
// screen sizes too. A label whose box would cover one of the `markers`
// (canvas positions; its own aside) or a label drawn before it is left out,
// so a dense chain keeps every marker in sight and shows its numbers as the
// view zooms in. The painter's state is as it was afterwards.
void paint_marker_labels(QPainter& painter, const std::vector<MarkerLabel>& labels,
                         const std::vector<PointF>& markers, const std::function<QPointF(PointF)>& to_screen,
                         int marker_radius);

// The font of the labels, and where paint_marker_labels puts the box of
// `text` for a marker centred on `centre` within `window` (screen pixels).
QFont marker_label_font();
QRectF marker_label_box(const QString& text, QPointF centre, int marker_radius, const QRectF& window);

}  // namespace vantrel
