#include "widgets/keyboard_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "workspace/workspace.h"

namespace vantrel {

namespace {

// Bright yellow on black shows on light and dark pictures alike.
const QColor kFocusColour(0xff, 0xd4, 0x00);
const QColor kEdgeColour(Qt::black);
constexpr int kFrameWidth = 4;
// The crosshair's arms leave the marker's own circle (radius 10) clear, so
// the pixel aimed at and what is around it stay visible.
constexpr double kArmFrom = 12.0;
constexpr double kArmTo = 26.0;

}  // namespace

KeyboardCanvas::KeyboardCanvas(Workspace& workspace, QWidget* parent)
    : CanvasView(workspace.canvas(), parent), workspace_(workspace)
{
    setFocusPolicy(Qt::TabFocus);
}

CanvasPixel KeyboardCanvas::crosshair() const
{
    return crosshair_.position(width(), height());
}

void KeyboardCanvas::move_crosshair(int dx, int dy)
{
    crosshair_.move(dx, dy, width(), height());
    update();
}

void KeyboardCanvas::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    const int step = held & Qt::ShiftModifier ? Crosshair::kLongStep : Crosshair::kStep;
    const bool plain = (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (!plain) {
        CanvasView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        move_crosshair(-step, 0);
        break;
    case Qt::Key_Right:
        move_crosshair(step, 0);
        break;
    case Qt::Key_Up:
        move_crosshair(0, -step);
        break;
    case Qt::Key_Down:
        move_crosshair(0, step);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key places one point, not one per repeat.
        if (!event->isAutoRepeat()) {
            const auto& place = held & Qt::ShiftModifier ? on_insert_point : on_place_point;
            const CanvasPixel at = crosshair();
            if (place)
                place(at.x, at.y);
        }
        break;
    case Qt::Key_Delete:
        if (!event->isAutoRepeat() && on_delete_point) {
            const CanvasPixel at = crosshair();
            on_delete_point(at.x, at.y);
        }
        break;
    default:
        CanvasView::keyPressEvent(event);
        return;
    }
    if (pointer_last_) {
        pointer_last_ = false;
        update();
    }
    event->accept();
}

void KeyboardCanvas::focusInEvent(QFocusEvent* event)
{
    // Shown for Tab; focus given by a page switch or the window waits for a key.
    pointer_last_ = event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason;
    update();
    CanvasView::focusInEvent(event);
}

void KeyboardCanvas::focusOutEvent(QFocusEvent* event)
{
    update();
    CanvasView::focusOutEvent(event);
}

void KeyboardCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        crosshair_.put({at.x(), at.y()}, width(), height());
    }
    pointer_last_ = true;
    if (hasFocus())
        update();
    CanvasView::mousePressEvent(event);
}

void KeyboardCanvas::resizeEvent(QResizeEvent* event)
{
    const PicturePlacement before = workspace_.placement();
    CanvasView::resizeEvent(event);  // the workspace takes the new size
    crosshair_.follow(before, workspace_.placement());
}

void KeyboardCanvas::paintEvent(QPaintEvent* event)
{
    CanvasView::paintEvent(event);
    if (!hasFocus() || pointer_last_)
        return;
    QPainter painter(this);
    paint_focus(painter);
}

void KeyboardCanvas::paint_focus(QPainter& painter) const
{
    // The frame: yellow along the edge, a black line inside it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFocusColour, kFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(kFrameWidth / 2.0, kFrameWidth / 2.0, width() - kFrameWidth,
                            height() - kFrameWidth));
    painter.setPen(QPen(kEdgeColour, 1));
    painter.drawRect(QRectF(kFrameWidth + 0.5, kFrameWidth + 0.5, width() - 2 * kFrameWidth - 1,
                            height() - 2 * kFrameWidth - 1));

    // The crosshair: four arms round the pixel, black under yellow, and a
    // dot on the pixel itself. A point placed now is centred where the
    // arms' lines meet, as a click's marker is.
    const CanvasPixel at = crosshair();
    const QPointF centre(at.x, at.y);
    QPainterPath arms;
    for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        arms.moveTo(centre + direction * kArmFrom);
        arms.lineTo(centre + direction * kArmTo);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(arms, QPen(kEdgeColour, 5, Qt::SolidLine, Qt::FlatCap));
    painter.strokePath(arms, QPen(kFocusColour, 3, Qt::SolidLine, Qt::FlatCap));
    painter.setPen(QPen(kEdgeColour, 1));
    painter.setBrush(kFocusColour);
    painter.drawEllipse(centre, 2.5, 2.5);
}

}  // namespace vantrel
