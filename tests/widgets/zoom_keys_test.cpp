// Zooming and panning the real canvas: the wheel zooms around the pointer,
// Ctrl+= and Ctrl+- around the keyboard's crosshair, Ctrl+0 gives back the
// fitted canvas pixel for pixel; the middle button and Space with the left
// one pan, and the crosshair leads the view at its edge. The zoom level shows
// beside the point count, and the canvas's context menu works from the keyboard.

#include <QDir>
#include <QWheelEvent>
#include <QtTest>

#include "widget_test_support.h"
#include "widgets/keyboard_canvas.h"
#include "widgets/point_count_label.h"
#include "workspace/workspace.h"

using namespace vantrel;

namespace {

void wheel(QWidget* widget, QPoint at, int notches)
{
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void key(QWidget* target, QEvent::Type type, Qt::Key which, bool repeat = false)
{
    QKeyEvent event(type, which, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(target, &event);
}

// The workspace page, its canvas and the workspace, once entered.
struct Parts {
    MenuPage& menu;
    KeyboardCanvas* canvas;
    const Workspace& ws;
};

Parts parts(VantrelApp& app)
{
    MenuPage& menu = *menu_page(app);
    return {menu, static_cast<KeyboardCanvas*>(menu.canvas_view()), menu.workspace()};
}

}  // namespace

class ZoomKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void theWheelZoomsAroundThePointerAndCtrlZeroGivesTheFittedCanvasBack()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        const auto [menu, canvas, ws] = parts(app);
        const QImage fitted = canvas->grab().toImage();

        const QPoint at(canvas->width() / 3, canvas->height() / 2);
        const PointF held = ws.view().to_canvas({double(at.x()), double(at.y())});
        wheel(canvas, at, 1);
        QCOMPARE(ws.view().zoom(), ZoomView::kStep);  // one notch, one step
        wheel(canvas, at, 3);  // a fast spin still zooms one step an event
        QVERIFY(std::abs(ws.view().zoom() - ZoomView::kStep * ZoomView::kStep) < 1e-9);
        const PointF still = ws.view().to_screen(held);
        QVERIFY(std::abs(still.x - at.x()) < 1e-6 && std::abs(still.y - at.y()) < 1e-6);
        QVERIFY(menu.point_count()->text().contains(
            QStringLiteral("масштаб %1 %").arg(ws.zoom_percent())));
        QTRY_VERIFY(canvas->grab().toImage() != fitted);

        QTest::keyClick(&app, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(!ws.view().zoomed());
        QCOMPARE(menu.point_count()->text(), QStringLiteral("Точек: 0"));
        QCOMPARE(canvas->grab().toImage(), fitted);
    }

    void ctrlPlusAndMinusZoomAroundTheCrosshairWhichLeadsTheView()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        const auto [menu, canvas, ws] = parts(app);
        canvas->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
        const CanvasPixel aim = canvas->crosshair();
        const PointF feature = ws.view().to_canvas({double(aim.x), double(aim.y)});
        QTest::keyClick(&app, Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(&app, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(std::abs(ws.view().zoom() - ZoomView::kStep * ZoomView::kStep) < 1e-9);
        const PointF kept = ws.view().to_screen(feature);
        QVERIFY(std::abs(kept.x - aim.x) < 1e-6 && std::abs(kept.y - aim.y) < 1e-6);
        QTest::keyClick(&app, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(std::abs(ws.view().zoom() - ZoomView::kStep) < 1e-9);

        // Towards the right edge: the crosshair stays short of it and the view pans.
        const PointF origin = ws.view().origin();
        const int steps = (canvas->width() - canvas->crosshair().x) / 10 - 1;
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(ws.view().origin().x > origin.x);
        QVERIFY(canvas->crosshair().x <= canvas->width() - 1 - 40);
        // Enter places the point under the crosshair, where the view shows it.
        QTest::keyClick(canvas, Qt::Key_Return);
        QCOMPARE(ws.chain().size(), 1u);
        const PointF placed = ws.view().to_screen(ws.chain().points()[0]);
        QVERIFY(std::abs(placed.x - canvas->crosshair().x) < 1e-6);
    }

    void theMiddleButtonAndSpaceWithTheLeftOnePan()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        const auto [menu, canvas, ws] = parts(app);
        const QPoint middle(canvas->width() / 2, canvas->height() / 2);
        wheel(canvas, middle, 4);
        const PointF start = ws.view().origin();

        mouse(canvas, QEvent::MouseButtonPress, middle, Qt::MiddleButton, Qt::MiddleButton);
        mouse(canvas, QEvent::MouseMove, middle + QPoint(40, 30), Qt::NoButton, Qt::MiddleButton);
        mouse(canvas, QEvent::MouseButtonRelease, middle + QPoint(40, 30), Qt::MiddleButton, Qt::NoButton);
        const double z = ws.view().zoom();
        QVERIFY(std::abs(ws.view().origin().x - (start.x - 40 / z)) < 1e-9);
        QVERIFY(std::abs(ws.view().origin().y - (start.y - 30 / z)) < 1e-9);
        QCOMPARE(ws.chain().size(), 0u);

        // Space held over the canvas: the left button pans and places nothing,
        // whichever widget has the focus, and no button there is pressed.
        menu.start_button()->setFocus();
        QTest::mouseMove(canvas, middle);
        QTRY_VERIFY(canvas->underMouse());
        const PointF before = ws.view().origin();
        key(menu.start_button(), QEvent::KeyPress, Qt::Key_Space);
        mouse(canvas, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
        mouse(canvas, QEvent::MouseMove, middle - QPoint(50, 0), Qt::NoButton, Qt::LeftButton);
        mouse(canvas, QEvent::MouseButtonRelease, middle - QPoint(50, 0), Qt::LeftButton, Qt::NoButton);
        key(menu.start_button(), QEvent::KeyRelease, Qt::Key_Space);
        QVERIFY(std::abs(ws.view().origin().x - (before.x + 50 / z)) < 1e-9);
        QCOMPARE(ws.chain().size(), 0u);
        QVERIFY(ws.allow_add());  // Start was not pressed
        // Space let go: the left button places points again.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, middle);
        QCOMPARE(ws.chain().size(), 1u);
    }

    void aTurnKeepsTheCrosshairOnItsFeature()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        const auto [menu, canvas, ws] = parts(app);
        canvas->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
        const auto feature = [&] {
            const CanvasPixel at = canvas->crosshair();
            return ws.picture().turn().to_upright(
                ws.placement().to_picture(ws.view().to_canvas({double(at.x), double(at.y)})));
        };
        const PointF before = feature();
        QTest::keyClick(&app, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(ws.picture().turn().quarter_turns(), 1);
        const PointF after = feature();
        // Within the working-copy pixels one window pixel covers.
        const double reach = 1.0 / ws.placement().scale_x();
        QVERIFY2(std::abs(after.x - before.x) <= reach && std::abs(after.y - before.y) <= reach,
                 qPrintable(QStringLiteral("%1,%2 became %3,%4").arg(before.x).arg(before.y).arg(after.x).arg(after.y)));
    }
};

QTEST_MAIN(ZoomKeysTest)
#include "zoom_keys_test.moc"
