/*
 * Answers a canvas's context menu requests with a menu built afresh each time from the given
 * actions.
 */
#include "widgets/canvas_menu.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "widgets/keyboard_canvas.h"

namespace vantrel {

void offer_canvas_menu(KeyboardCanvas& canvas, const QList<QAction*>& actions)
{
    canvas.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&canvas, &QWidget::customContextMenuRequested, &canvas, [&canvas, actions](QPoint at) {
        if (canvas.take_right_press_on_marker())
            return;
        // QPoint(0, 0) counts as null, so a click on the top left pixel also opens at the
        // crosshair.
        if (!canvas.underMouse() || at.isNull()) {
            const CanvasPixel crosshair = canvas.crosshair();
            at = QPoint(crosshair.x, crosshair.y);
        }
        QMenu menu(&canvas);
        // The menu doesn't own the actions, so they must outlive the connection.
        menu.addActions(actions);
        menu.exec(canvas.mapToGlobal(at));
    });
}

}  // namespace vantrel
