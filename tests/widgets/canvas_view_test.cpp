#include <QImage>
#include <QtTest>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <tuple>

#include "tests/workspace/test_support.h"
#include "measurement/histogram_plan.h"
#include "widgets/canvas_view.h"
#include "widgets/stamp_set.h"
#include "workspace/workspace.h"

using namespace vantrel;

namespace {

// Largest difference of any colour channel between two images, and how many
// pixels differ at all.
std::pair<int, int> compare(const QImage& a, const QImage& b)
{
    int largest = 0, differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])),
                                    std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            largest = std::max(largest, d);
            if (d > 0)
                ++differing;
        }
    }
    return {largest, differing};
}

struct Scene {
    testing::RecordingUi ui;
    SessionFlags session;
    Workspace workspace{ui, session};
    CanvasView view{workspace.canvas()};

    explicit Scene(int points)
    {
        constexpr int width = 400, height = 300;
        ui.page = {800, 600};
        view.resize(width, height);
        workspace.canvas().set_size(width, height);
        auto picture = std::make_shared<Picture>();
        picture->width = width;
        picture->height = height;
        picture->pixels.resize(static_cast<std::size_t>(width) * height * 3);
        for (std::size_t i = 0; i < picture->pixels.size(); ++i)
            picture->pixels[i] = static_cast<std::uint8_t>((i / 3 % width) * 255 / width);
        workspace.show_picture("texture", picture);
        workspace.restart();
        std::mt19937 random(3);
        for (int i = 0; i < points; ++i) {
            const double along = (i + 0.5) / points;
            workspace.add_point(static_cast<int>(20 + along * 360 + random() % 5),
                                static_cast<int>(150 + 60 * std::sin(along * 9) + random() % 5));
        }
        workspace.speed_wrap(980);
    }
};

}  // namespace

class CanvasViewTest : public QObject {
    Q_OBJECT

private slots:
    // What is skipped as covered must not change what the canvas shows:
    // at most the soft edge of a marker stamped twice at one pixel blends a
    // little differently. A missing marker or line would differ by far more.
    void skippingCoveredItemsDoesNotChangeThePicture()
    {
        for (int points : {2, 15, 400}) {
            Scene scene(points);
            for (int frame = 0; frame <= 8; ++frame) {
                const auto [largest, differing] =
                    compare(scene.view.snapshot(true), scene.view.snapshot(false));
                QVERIFY2(largest <= 96,
                         qPrintable(QStringLiteral("%1 points, frame %2: %3 pixels differ, by up to %4")
                                        .arg(points).arg(frame).arg(differing).arg(largest)));
                if (points < 100)
                    QCOMPARE(differing, 0);
                scene.workspace.start_animation();
                scene.workspace.tick();
            }
        }
    }

    // Frame after frame, the screen (which keeps the still part of the
    // canvas cached) shows exactly what painting everything afresh shows.
    void cachedPaintingMatchesAFreshPaintThroughAnAnimation()
    {
        Scene scene(60);
        QImage screen(scene.view.size(), QImage::Format_RGB32);
        scene.view.render(&screen);
        QCOMPARE(compare(screen, scene.view.snapshot()).first, 0);

        scene.workspace.start_animation();
        for (int frame = 0; frame < 25; ++frame) {
            scene.workspace.tick();
            if (frame % 3 == 0 || !scene.workspace.animation().animation_state()) {
                scene.view.render(&screen);
                QCOMPARE(compare(screen, scene.view.snapshot()).second, 0);
            }
        }
        QVERIFY(!scene.workspace.animation().animation_state());
        scene.view.render(&screen);
        QCOMPARE(compare(screen, scene.view.snapshot()).second, 0);

        scene.workspace.restart();
        scene.view.render(&screen);
        QCOMPARE(compare(screen, scene.view.snapshot()).second, 0);
    }

    // The stamps a pass has met, against a plain set: with few stamps (the
    // table alone) and with many (the common image's in the bitmap), stamps
    // of three images clustered as a chain's are, some off the canvas.
    void stampSetKnowsTheStampsMetBeforeAsASetDoes()
    {
        const QSize canvas(64, 48);
        const QImage images[3];
        StampSet stamped;
        for (int count : {40, 3000}) {
            for (int pass = 0; pass < 2; ++pass) {
                std::mt19937 random(11 + pass);
                std::vector<std::pair<const QImage*, QPoint>> stamps;
                int x = 30, y = 20;
                for (int i = 0; i < count; ++i) {
                    x += static_cast<int>(random() % 5) - 2;
                    y += static_cast<int>(random() % 5) - 2;
                    x = std::clamp(x, -6, canvas.width() + 5);
                    y = std::clamp(y, -6, canvas.height() + 5);
                    const std::size_t image = random() % 8 == 0 ? 1 + random() % 2 : 0;
                    stamps.push_back({&images[image], QPoint(x, y)});
                }
                stamped.start(canvas, &images[0], stamps.size());
                std::set<std::tuple<const QImage*, int, int>> met;
                int repeats = 0;
                for (const auto& [image, at] : stamps) {
                    const bool before = !met.insert({image, at.x(), at.y()}).second;
                    repeats += before;
                    QCOMPARE(stamped.insert(image, at), before);
                }
                QVERIFY(repeats > count / 8);  // the walk comes back to its stamps
            }
        }
    }

    void paintsTheClickedChainInItsColours()
    {
        Scene scene(0);
        scene.workspace.add_point(100, 100);
        scene.workspace.add_point(300, 100);
        const QImage image = scene.view.snapshot();
        // Marker centre: ghost fill "purple"; rim "#1afc3f"; line between: purple.
        QCOMPARE(QColor(image.pixel(100, 100)), QColor(160, 32, 240));
        QCOMPARE(QColor(image.pixel(200, 100)), QColor(160, 32, 240));
        const QColor rim(image.pixel(100, 90));  // top of the marker
        QVERIFY2(std::abs(rim.red() - 0x1a) + std::abs(rim.green() - 0xfc) + std::abs(rim.blue() - 0x3f) < 60,
                 qPrintable(rim.name()));
        // Off the chain, the picture shows through.
        QCOMPARE(QColor(image.pixel(200, 150)).red(), QColor(image.pixel(200, 150)).green());
    }
};

QTEST_MAIN(CanvasViewTest)
#include "canvas_view_test.moc"
