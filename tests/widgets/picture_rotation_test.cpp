// In the real window: Ctrl+R turns a tall photograph sideways, so that it
// fills more of the wide canvas, and Ctrl+Shift+R turns it back; the
// actions that do it, for the canvas's menu, are named in both languages.

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "widget_test_support.h"
#include "widgets/canvas_view.h"
#include "widgets/edit_actions.h"

using namespace vantrel;

namespace {

// The canvas pixels showing the photograph: it is pure red, the canvas
// around it grey and the chain's markers other colours.
int red_pixels(CanvasView& canvas)
{
    const QImage image = canvas.snapshot().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
        }
    }
    return count;
}

}  // namespace

class PictureRotationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void ctrlRTurnsATallPhotographToFillAWideCanvas()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString tall = scratch.filePath(QStringLiteral("stem.png"));
        QImage stem(300, 600, QImage::Format_RGB32);
        stem.fill(QColor(255, 0, 0));
        QVERIFY(stem.save(tall, "PNG"));

        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        CanvasView& canvas = *menu.canvas_view();
        // A wide window, so a wide canvas.
        app.resize(1600, 800);
        QTRY_VERIFY(canvas.width() > canvas.height() * 3 / 2);
        menu.workspace().open_picture(tall.toStdString(), PictureArrival::upload);
        QTRY_COMPARE(menu.workspace().picture().img_name().value_or(std::string()), tall.toStdString());
        const int upright = red_pixels(canvas);
        QVERIFY(upright > 0);

        QTest::keySequence(&app, QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(menu.workspace().picture().turn().quarter_turns(), 1);
        const int sideways = red_pixels(canvas);
        // Half as tall as it is wide now: on a wide canvas it is drawn larger.
        QVERIFY2(sideways > upright * 3 / 2, qPrintable(QStringLiteral("%1 -> %2").arg(upright).arg(sideways)));

        QTest::keySequence(&app, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
        QCOMPARE(menu.workspace().picture().turn().quarter_turns(), 0);
        QCOMPARE(red_pixels(canvas), upright);
    }

    void theActionsAreNamedInBothLanguages()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        EditActions& actions = *menu_page(app)->edit_actions();
        QCOMPARE(actions.rotate_clockwise_action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(actions.rotate_counter_clockwise_action()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
        QCOMPARE(actions.rotate_clockwise_action()->text(), QStringLiteral("Повернуть по часовой стрелке"));
        QCOMPARE(actions.rotate_counter_clockwise_action()->text(), QStringLiteral("Повернуть против часовой стрелки"));
        actions.set_language(true);
        QCOMPARE(actions.rotate_clockwise_action()->text(), QStringLiteral("Rotate clockwise"));
        QCOMPARE(actions.rotate_counter_clockwise_action()->text(), QStringLiteral("Rotate counter-clockwise"));
    }
};

QTEST_MAIN(PictureRotationTest)
#include "picture_rotation_test.moc"
