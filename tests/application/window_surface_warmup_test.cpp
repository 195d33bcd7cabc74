// A window's drawing surface is warmed up at the size its first paint will
// have, on a thread that ends by itself, and the window then paints as it
// would have; a surface that already has a size is left alone.
#include <QBackingStore>
#include <QScreen>
#include <QtTest>

#include "application/window_surface_warmup.h"

using namespace vantrel;

namespace {

// A plain white window, as every page is.
std::unique_ptr<QWidget> white_window()
{
    auto window = std::make_unique<QWidget>();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    return window;
}

bool all_white(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

}  // namespace

class WindowSurfaceWarmupTest : public QObject {
    Q_OBJECT

private slots:
    void warmsAMaximisedWindowAtItsScreensFreeAreaThenPaintsItWhole()
    {
        auto window = white_window();
        window->resize(300, 200);
        window->setWindowState(Qt::WindowMaximized);
        window->winId();
        std::jthread warmup = warm_up_window_surface(*window);
        QVERIFY(warmup.joinable());
        QCOMPARE(window->backingStore()->size(), window->screen()->availableGeometry().size());
        warmup.join();

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->backingStore()->size(), window->size());
        // What the window shows: the surface as painted, at the window's size.
        const auto* surface = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
        QVERIFY(surface);
        QCOMPARE(surface->size(), window->size() * window->devicePixelRatio());
        QVERIFY(all_white(*surface));
    }

    void warmsAWindowOfItsOwnSizeAtThatSize()
    {
        auto window = white_window();
        window->resize(320, 240);
        window->winId();
        std::jthread warmup = warm_up_window_surface(*window);
        QVERIFY(warmup.joinable());
        QCOMPARE(window->backingStore()->size(), QSize(320, 240));
    }

    void leavesASurfaceThatHasASizeAlone()
    {
        auto window = white_window();
        window->resize(320, 240);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->backingStore()->size(), QSize(320, 240));
        window->setWindowState(Qt::WindowMaximized);
        const std::jthread warmup = warm_up_window_surface(*window);
        QVERIFY(!warmup.joinable());
    }

    void startsNothingForAWindowNotYetCreated()
    {
        auto window = white_window();
        const std::jthread warmup = warm_up_window_surface(*window);
        QVERIFY(!warmup.joinable());
        QVERIFY(!window->backingStore());
    }
};

QTEST_MAIN(WindowSurfaceWarmupTest)
#include "window_surface_warmup_test.moc"
