// Marking a chain on the real canvas: Shift with a click or with Enter puts
// a point into the nearest segment instead of appending it, and the number
// of points stays in sight, and in the canvas's description, through every
// edit.

#include <QDir>
#include <QtTest>
#include <vector>

#include "widget_test_support.h"
#include "widgets/keyboard_canvas.h"
#include "widgets/point_count_label.h"

using namespace vantrel;

namespace {

// How the fourth point is given.
enum class Way { shift_click, shift_enter, shift_keypad_enter, shift_space, plain_click, plain_enter };

// A chain across and down: A, B, C.
const QPoint A(100, 100), B(300, 100), C(300, 300);
// Beside B–C: the crosshair gets there from C, where the last click left it,
// with ten Shift+Up and one Shift+Right.
const QPoint Beside(310, 200);

// The click ways go straight to Beside, while the keyboard ways walk the crosshair there, so C has
// to be the last point clicked before the call: ten Shift+Up take y from 300 to 200, 10 pixels
// each, and one Shift+Right takes x from 300 to 310.
void give_point(KeyboardCanvas* canvas, Way way)
{
    if (way == Way::shift_click || way == Way::plain_click) {
        QTest::mouseClick(canvas, Qt::LeftButton, way == Way::shift_click ? Qt::ShiftModifier : Qt::NoModifier,
                          Beside);
        return;
    }
    canvas->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    // On a mismatch QCOMPARE records the failure and returns from this helper only; the calling
    // test goes on to its own comparisons.
    QCOMPARE(canvas->crosshair(), (CanvasPixel{Beside.x(), Beside.y()}));
    switch (way) {
    case Way::shift_enter: QTest::keyClick(canvas, Qt::Key_Return, Qt::ShiftModifier); break;
    case Way::shift_keypad_enter:
        QTest::keyClick(canvas, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
        break;
    case Way::shift_space: QTest::keyClick(canvas, Qt::Key_Space, Qt::ShiftModifier); break;
    case Way::plain_enter: QTest::keyClick(canvas, Qt::Key_Return); break;
    // The two click ways returned above, so with the present enumerators nothing gets here; a new
    // way needs a case of its own, or it gives no point.
    default: break;
    }
}

// What is done after the three clicks.
enum class Action { none, shift_click, right_click, undo, undo_redo, clear, start, english };

void act(VantrelApp& app, MenuPage& menu, Action action)
{
    QWidget* canvas = menu.canvas_view();
    switch (action) {
    case Action::none: break;
    case Action::shift_click: QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, Beside); break;
    case Action::right_click: QTest::mouseClick(canvas, Qt::RightButton, {}, B); break;
    case Action::undo: QTest::keyClick(&app, Qt::Key_Z, Qt::ControlModifier); break;
    case Action::undo_redo:
        QTest::keyClick(&app, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&app, Qt::Key_Y, Qt::ControlModifier);
        break;
    // The button is looked up by its Russian caption, so this works only while the window is still
    // in Russian.
    case Action::clear: caption_button(menu.captions(), QStringLiteral("Очистить"))->click(); break;
    case Action::start: menu.start_button()->click(); break;
    // The toggle is reached from the start page, so this case ends with StartPage in front and the
    // canvas's page is checked from there.
    case Action::english:
        app.show_frame(QStringLiteral("StartPage"));
        title_button(app, 5)->click();
        break;
    }
}

// Pixels are taken over unscaled, so the expected chains hold only while canvas and screen
// coordinates agree one to one; whole numbers convert to double exactly, so the chains can be
// compared for equality.
PointF point(QPoint at)
{
    return {double(at.x()), double(at.y())};
}

}  // namespace

// addColumn and QFETCH need both enums as metatypes. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Action)

class MarkingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void shiftPutsThePointIntoTheNearestSegment_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<std::vector<PointF>>("chain");
        // Beside is 10 pixels from segment B–C but about 100.5 from A–B, whose nearest point is B,
        // so the new point belongs between B and C.
        const std::vector<PointF> inserted{point(A), point(B), point(Beside), point(C)};
        const std::vector<PointF> appended{point(A), point(B), point(C), point(Beside)};
        QTest::newRow("shift_click") << Way::shift_click << inserted;
        QTest::newRow("shift_enter") << Way::shift_enter << inserted;
        QTest::newRow("shift_keypad_enter") << Way::shift_keypad_enter << inserted;
        QTest::newRow("shift_space") << Way::shift_space << inserted;
        QTest::newRow("plain_click_appends") << Way::plain_click << appended;
        QTest::newRow("plain_enter_appends") << Way::plain_enter << appended;
    }

    void shiftPutsThePointIntoTheNearestSegment()
    {
        QFETCH(Way, way);
        QFETCH(std::vector<PointF>, chain);
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        auto* canvas = qobject_cast<KeyboardCanvas*>(menu.canvas_view());
        for (QPoint at : {A, B, C})
            QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        give_point(canvas, way);
        const Workspace& s = menu.workspace();
        QCOMPARE(s.chain().points(), chain);
        // Ctrl+Z takes back just the new point.
        QTest::keyClick(&app, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.chain().points(), (std::vector<PointF>{point(A), point(B), point(C)}));
    }

    void theCountFollowsEveryEdit_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("shown");        // empty: no count in sight
        QTest::addColumn<QString>("description");  // what the canvas's description says
        // The semicolons on both sides pin the whole number: "; 3 точки;" would not be found in a
        // text saying 13. The noun changes with the number too, точки after 2, 3 and 4 but точек
        // after 0.
        QTest::newRow("clicks") << Action::none << QStringLiteral("Точек: 3") << QStringLiteral("; 3 точки;");
        QTest::newRow("shift_click") << Action::shift_click << QStringLiteral("Точек: 4")
                                     << QStringLiteral("; 4 точки;");
        QTest::newRow("right_click") << Action::right_click << QStringLiteral("Точек: 2")
                                     << QStringLiteral("; 2 точки;");
        QTest::newRow("undo") << Action::undo << QStringLiteral("Точек: 2") << QStringLiteral("; 2 точки;");
        QTest::newRow("undo_redo") << Action::undo_redo << QStringLiteral("Точек: 3")
                                   << QStringLiteral("; 3 точки;");
        QTest::newRow("clear") << Action::clear << QStringLiteral("Точек: 0") << QStringLiteral("; 0 точек;");
        // Starting takes the label out of sight, yet the description must keep telling the number.
        QTest::newRow("start") << Action::start << QString() << QStringLiteral("; 3 точки;");
        QTest::newRow("english") << Action::english << QStringLiteral("Points: 3")
                                 << QStringLiteral("; 3 points;");
    }

    void theCountFollowsEveryEdit()
    {
        QFETCH(Action, action);
        QFETCH(QString, shown);
        QFETCH(QString, description);
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        QWidget* canvas = menu.canvas_view();
        for (QPoint at : {A, B, C})
            QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        act(app, menu, action);
        PointCountLabel* count = menu.point_count();
        if (shown.isEmpty()) {
            // Polls while events run, as the label need not be gone by the time the click returns.
            QTRY_VERIFY(count->isHidden());
        } else {
            QCOMPARE(count->text(), shown);
            // isHidden() asks about the label itself and not about its parents, so the answer does
            // not hang on which page is in front; the english action ends on StartPage.
            QCOMPARE(count->isHidden(), false);
            // Whole, on the canvas, inside the keyboard's focus frame.
            QVERIFY(QRect(5, 5, canvas->width() - 10, canvas->height() - 10).contains(count->geometry()));
            // Measured against the text now expected, so a label still sized for a shorter text
            // fails.
            QVERIFY(count->width() >= count->fontMetrics().horizontalAdvance(shown));
        }
        QVERIFY2(canvas->accessibleDescription().contains(description),
                 qPrintable(canvas->accessibleDescription()));
    }
};

QTEST_MAIN(MarkingTest)
#include "marking_test.moc"
