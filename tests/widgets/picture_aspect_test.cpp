// In the real window: the picture keeps its proportions, a clicked chain
// stays on the picture's features when the window changes shape, and Start
// measures the chain where it now lies.

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <cmath>
#include <vector>

#include "widget_test_support.h"
#include "widgets/canvas_view.h"
#include "workspace/fitted_picture.h"
#include "workspace/picture_placement.h"

using namespace vantrel;

namespace {

// Four flower heads of pics/flower.jpg (1280 x 720), in its own pixels.
const std::vector<PointF> kFlowers{{143, 421}, {331, 348}, {700, 422}, {1110, 385}};

QSize canvas_size(MenuPage& menu)
{
    return menu.canvas_view()->size();
}

PicturePlacement flower_on(MenuPage& menu)
{
    const QSize size = canvas_size(menu);
    return {1280, 720, size.width(), size.height()};
}

// The three boxes for a chain at `points` on a canvas `width` wide: the
// lengths scaled to 0.8 of the width, rounded half to even, in tens of pixels.
QStringList expected_values(const std::vector<PointF>& points, int width)
{
    std::vector<double> lengths;
    double sum = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        lengths.push_back(std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y));
        sum += lengths.back();
    }
    double mean = 0, variance = 0;
    for (double& length : lengths) {
        length = std::nearbyint(length * 0.8 * width / sum) / 10;
        mean += length / lengths.size();
    }
    for (double length : lengths)
        variance += (length - mean) * (length - mean) / lengths.size();
    const auto shown = [](double value) { return QString::asprintf("%10.4f", value); };
    return {shown(variance), shown(mean), shown(1 - variance / (mean * mean))};
}

QStringList values_shown(MenuPage& menu)
{
    return {menu.variance_box()->text(), menu.mean_box()->text(), menu.coef_box()->text()};
}

}  // namespace

class PictureAspectTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void clickedFeaturesStayMarkedThroughAResizeAndAreMeasuredThere()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, {1400, 800}));
        MenuPage& menu = *menu_page(app);
        title_button(app, 2)->click();  // "Запуск"
        QVERIFY(wait_for_settled_workspace(app));
        const Workspace& s = menu.workspace();

        // A landscape window: the flowers clicked where they are drawn.
        const PicturePlacement wide = flower_on(menu);
        QCOMPARE(menu.workspace().placement(), wide);
        std::vector<QPoint> clicks;
        for (const PointF& flower : kFlowers) {
            const PointF at = wide.to_canvas(flower);
            clicks.emplace_back(int(std::lround(at.x)), int(std::lround(at.y)));
            QTest::mouseClick(menu.canvas_view(), Qt::LeftButton, Qt::NoModifier, clicks.back());
        }
        QCOMPARE(s.chain().points().size(), kFlowers.size());

        // A tall window: the picture is narrower, with grey above and below.
        const QSize before = canvas_size(menu);
        app.resize(760, 1100);
        QTRY_VERIFY(canvas_size(menu) != before);
        QTest::qWait(50);
        const PicturePlacement tall = flower_on(menu);
        QVERIFY2(tall.top() > 50, "the picture fills a tall canvas from top to bottom");
        QCOMPARE(s.picture().img()->width, canvas_size(menu).width());
        const QImage shown = menu.canvas_view()->snapshot();
        const QColor bare = shown.pixelColor(shown.width() / 2, tall.top() / 2);
        QCOMPARE(bare, QColor(kBareCanvasColor.r, kBareCanvasColor.g, kBareCanvasColor.b));

        const CanvasModel& canvas = menu.workspace().canvas();
        for (std::size_t i = 0; i < kFlowers.size(); ++i) {
            const PointF feature = tall.to_canvas(kFlowers[i]);
            for (ItemId id : {s.chain().point_obj()[i], s.chain().ghost_point_obj()[i]}) {
                const CanvasItem* marker = canvas.find(id);
                QVERIFY(marker);
                const double x = (marker->x1 + marker->x2) / 2, y = (marker->y1 + marker->y2) / 2;
                QVERIFY2(std::hypot(x - feature.x, y - feature.y) <= 1.0,
                         qPrintable(QStringLiteral("marker %1 at (%2, %3), its flower at (%4, %5)")
                                        .arg(i).arg(x).arg(y).arg(feature.x).arg(feature.y)));
            }
        }

        // Start measures the chain where it now lies: the clicks carried
        // from the wide picture onto the tall one.
        std::vector<PointF> mapped;
        for (const QPoint& click : clicks)
            mapped.push_back(tall.to_canvas(wide.to_picture({double(click.x()), double(click.y())})));
        menu.speed_slider()->setValue(1000);
        menu.start_button()->click();
        QTRY_VERIFY(!s.animation().animation_state() && s.chain().lengths_rescaled() && !s.results().calculation_state());
        QCOMPARE(values_shown(menu), expected_values(mapped, canvas_size(menu).width()));
    }
};

QTEST_MAIN(PictureAspectTest)
#include "picture_aspect_test.moc"
