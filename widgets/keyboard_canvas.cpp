#include "widgets/keyboard_canvas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "widgets/marker_label_painter.h"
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
// How far inside a zoomed window's edge the crosshair stays; the view pans
// to keep it there.
constexpr int kFollowMargin = 40;

}  // namespace

KeyboardCanvas::KeyboardCanvas(Workspace& workspace, QWidget* parent)
    : CanvasView(workspace.canvas(), parent), workspace_(workspace)
{
    setFocusPolicy(Qt::TabFocus);
}

void KeyboardCanvas::sync()
{
    CanvasView::sync();
    // Space over a zoomed canvas must reach it whichever widget has the
    // focus, so the application's events are watched, but only while the
    // canvas is zoomed or Space pans: such a filter sees every event of the
    // program, each idle tick's too.
    const bool watch = workspace_.view().zoomed() || space_pans_;
    if (watch == watching_keys_)
        return;
    watching_keys_ = watch;
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

void KeyboardCanvas::put_crosshair(CanvasPixel at)
{
    crosshair_.put(at, width(), height());
    update();
}

CanvasPixel KeyboardCanvas::zoom_anchor() const
{
    if (hasFocus() && !pointer_last_)
        return crosshair();
    return {(width() - 1) / 2, (height() - 1) / 2};
}

bool KeyboardCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return CanvasView::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space)
        return CanvasView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && !space_pans_) {
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain || key->isAutoRepeat() || !isVisible() || !underMouse() || !workspace_.view().zoomed())
            return CanvasView::eventFilter(watched, event);
        space_pans_ = true;
        set_left_pans(true);
        return true;
    }
    if (!space_pans_)
        return CanvasView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
        space_pans_ = false;
        set_left_pans(false);
        // A tap of Space on the focused canvas still places a point.
        if (hasFocus() && !panned_since_left_pans() && on_place_point) {
            const CanvasPixel at = crosshair();
            on_place_point(at.x, at.y);
        }
    }
    return true;
}

CanvasPixel KeyboardCanvas::crosshair() const
{
    return crosshair_.position(width(), height());
}

void KeyboardCanvas::move_crosshair(int dx, int dy)
{
    const ZoomView& view = workspace_.view();
    if (!view.zoomed() || !on_follow) {
        crosshair_.move(dx, dy, width(), height());
        update();
        return;
    }
    // The crosshair stays on the feature it moved onto while the view pans
    // to show it.
    const CanvasPixel at = crosshair();
    const CanvasPixel to{at.x + dx, at.y + dy};
    const PointF feature = view.to_canvas({double(to.x), double(to.y)});
    on_follow(to.x, to.y, kFollowMargin);
    const PointF now = workspace_.view().to_screen(feature);
    crosshair_.put({static_cast<int>(std::lround(now.x)), static_cast<int>(std::lround(now.y))}, width(), height());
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
    const QPoint pressed = event->position().toPoint();
    right_press_on_marker_ =
        event->button() == Qt::RightButton && workspace_.marker_under(pressed.x(), pressed.y()).has_value();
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
    QPainter painter(this);
    // Numbers beside the markers while the chain is being marked; from Start
    // on the results speak for it.
    if (!workspace_.chain().points_fixed()) {
        const ZoomView& view = workspace_.view();
        paint_marker_labels(painter, workspace_.marker_labels(view.zoomed()), workspace_.chain().points(),
                            [&view](PointF at) {
                                const PointF on = view.to_screen(at);
                                return QPointF(on.x, on.y);
                            },
                            Workspace::kBrushSize);
    }
    if (!hasFocus() || pointer_last_)
        return;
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
