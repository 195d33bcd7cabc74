// The labels beside the markers: drawn where the canvas-to-screen mapping
// puts each marker, beside its circle and nowhere else, readable on light
// and dark pictures, and whole at the window's edges.

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <vector>

#include "widgets/marker_label_painter.h"
#include "workspace/marker_labels.h"

Q_DECLARE_METATYPE(vantrel::PointF)

using namespace vantrel;

namespace {

constexpr int kRadius = 10;
const QSize kImageSize(400, 300);

// A zoom of 2 and a shift, as a view's canvas-to-screen mapping might be.
QPointF zoomed(PointF canvas) { return {2.0 * canvas.x + 10.0, 2.0 * canvas.y + 5.0}; }
QPointF unmoved(PointF canvas) { return {canvas.x, canvas.y}; }

std::vector<PointF> anchors(const std::vector<MarkerLabel>& labels)
{
    std::vector<PointF> at;
    for (const MarkerLabel& label : labels)
        at.push_back(label.anchor);
    return at;
}

QImage painted(const std::vector<MarkerLabel>& labels, QColor background,
               const std::function<QPointF(PointF)>& to_screen, std::vector<PointF> markers = {})
{
    QImage image(kImageSize, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    if (markers.empty())
        markers = anchors(labels);
    paint_marker_labels(painter, labels, markers, to_screen, kRadius);
    painter.end();
    return image;
}

// The pixels that differ from the background.
QRect changed_bounds(const QImage& image, QColor background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool inside_circle(QPoint pixel, QPointF centre, double radius)
{
    return std::hypot(pixel.x() + 0.5 - centre.x(), pixel.y() + 0.5 - centre.y()) < radius;
}

}  // namespace

class MarkerLabelPainterTest : public QObject {
    Q_OBJECT

private slots:
    void drawsBesideEachMarkerOnly_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("black") << QColor(Qt::black);
        QTest::newRow("grey") << QColor(128, 128, 128);
    }

    void drawsBesideEachMarkerOnly()
    {
        QFETCH(QColor, background);
        const std::vector<MarkerLabel> labels{
            {{40, 100}, "7"}, {{100, 60}, "4–6 ×3"}, {{150, 120}, "×2"}};
        const QImage image = painted(labels, background, zoomed);

        // Up and to the right of each marker as it lies on screen; the
        // label's box is at most this far off.
        std::vector<QRect> beside;
        for (const MarkerLabel& label : labels) {
            const QPoint centre = zoomed(label.anchor).toPoint();
            beside.emplace_back(centre.x(), centre.y() - 40, 80, 40);
        }
        std::vector<QRect> drawn(labels.size());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == background)
                    continue;
                std::size_t which = 0;
                while (which < beside.size() && !beside[which].contains(x, y))
                    ++which;
                QVERIFY2(which < beside.size(), qPrintable(QStringLiteral("drawn at %1, %2").arg(x).arg(y)));
                // The marker itself stays in sight.
                QVERIFY(!inside_circle({x, y}, zoomed(labels[which].anchor), kRadius));
                drawn[which] |= QRect(x, y, 1, 1);
            }
        }
        // Dark text on a light box, whatever lies beneath: inside its edge
        // the label is mostly light, and some of it dark.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QVERIFY2(!drawn[i].isEmpty(), labels[i].text.c_str());
            const QRect inside = drawn[i].adjusted(2, 2, -2, -2);
            int dark = 0, light = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    const int lightness = image.pixelColor(x, y).lightness();
                    dark += lightness < 80;
                    light += lightness > 200;
                }
            }
            const int area = inside.width() * inside.height();
            QVERIFY2(dark >= 4 && light > area / 2,
                     qPrintable(QStringLiteral("%1: %2 dark, %3 light of %4")
                                    .arg(QString::fromStdString(labels[i].text))
                                    .arg(dark).arg(light).arg(area)));
        }
    }

    // A label whose usual place would leave the window goes to the other
    // side of its marker, still whole.
    void staysWholeAtTheWindowsEdges_data()
    {
        QTest::addColumn<PointF>("corner");
        QTest::newRow("top_right") << PointF{395, 3};
        QTest::newRow("right") << PointF{395, 150};
        QTest::newRow("top") << PointF{200, 3};
    }

    void staysWholeAtTheWindowsEdges()
    {
        QFETCH(PointF, corner);
        const QColor background(Qt::white);
        const MarkerLabel middle{{200, 150}, "12–14 ×3"};
        const QRect usual = changed_bounds(painted({middle}, background, unmoved), background);
        QVERIFY(!usual.isEmpty());
        const QImage image = painted({{corner, middle.text}}, background, unmoved);
        const QRect moved = changed_bounds(image, background);
        QCOMPARE(moved.size(), usual.size());
        QVERIFY(QRect(QPoint(0, 0), kImageSize).contains(moved));
        for (int y = moved.top(); y <= moved.bottom(); ++y)
            for (int x = moved.left(); x <= moved.right(); ++x)
                if (image.pixelColor(x, y) != background)
                    QVERIFY(!inside_circle({x, y}, QPointF(corner.x, corner.y), kRadius));
    }

    void neverCoversAMarkerOrAnotherLabel()
    {
        // A marker just up and to the right of the first: the first's label
        // would cover it, and is left out; the second's stands.
        const std::vector<MarkerLabel> close{{{100, 150}, "1"}, {{115, 135}, "2"}};
        const QImage image = painted(close, Qt::white, unmoved);
        const QRect changed = changed_bounds(image, Qt::white);
        QVERIFY(!changed.isEmpty());
        QVERIFY2(changed.left() > 115, qPrintable(QStringLiteral("painted from x %1").arg(changed.left())));
        // A marker with no label of its own (numbers off) still keeps its place clear.
        QVERIFY(changed_bounds(painted({{{100, 150}, "×2"}}, Qt::white, unmoved, {{100, 150}, {115, 135}}),
                               Qt::white)
                    .isEmpty());
        // Two labels whose boxes would overlap: the later one is left out.
        const std::vector<MarkerLabel> twins{{{100, 150}, "12"}, {{104, 144}, "13"}};
        const QRect both = changed_bounds(painted(twins, Qt::white, unmoved, {{100, 150}, {60, 250}}), Qt::white);
        const QRect first = changed_bounds(painted({twins[0]}, Qt::white, unmoved, {{100, 150}}), Qt::white);
        QCOMPARE(both, first);
    }

    void leavesThePainterAsItWas()
    {
        QImage image(kImageSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QPen pen(Qt::red, 3.0);
        const QBrush brush(Qt::green);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(30);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.setFont(font);
        paint_marker_labels(painter, {{{50, 50}, "3"}}, {{50, 50}}, unmoved, kRadius);
        QCOMPARE(painter.pen(), pen);
        QCOMPARE(painter.brush(), brush);
        QCOMPARE(painter.font(), font);
        QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    }
};

QTEST_MAIN(MarkerLabelPainterTest)
#include "marker_label_painter_test.moc"
