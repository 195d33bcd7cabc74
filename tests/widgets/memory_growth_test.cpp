// Leak check of the whole workspace: many rounds of Demonstration, Start and
// Restart at the fastest speed in one window, pressed through the real
// buttons. Resident memory is read from /proc/self/statm after every round,
// with freed heap handed back first and large blocks kept out of the
// allocator's arenas (see main()); each figure is the median of the five
// rounds ending there. Memory may settle during the first rounds; from round
// 10 on it must stay within a fixed bound, which a leak of 30 KiB a round
// would break.
//
// The tick is stepped directly between the real events so that a round takes
// about its arrival pauses and not its seven hundred 10 ms waits; the pauses
// themselves are spent in the event loop, where the page's own timer keeps
// ticking too.
//
// Environment:
//   VANTREL_MEMORY_ROUNDS  number of rounds (default 200; at least 100)
//   VANTREL_MEMORY_TRACE   set: print resident memory after every round

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "application/vantrel_app.h"
#include "widget_test_support.h"
#include "widgets/start_page.h"
#include "widgets/canvas_view.h"
#include "widgets/menu_page.h"

using namespace vantrel;

namespace {

constexpr double kAllowedGrowthMib = 5.0;
constexpr int kSettledRound = 10;
constexpr int kWindow = 5;  // rounds per median

// Resident set size of this process in MiB, from /proc/self/statm.
double resident_mib()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1.0;
    long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    if (read != 2)
        return -1.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

class MemoryGrowthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }
    void demonstrationRoundsDoNotGrowMemory();
};

void MemoryGrowthTest::demonstrationRoundsDoNotGrowMemory()
{
    const char* rounds_text = std::getenv("VANTREL_MEMORY_ROUNDS");
    const int rounds = std::max(100, rounds_text ? std::atoi(rounds_text) : 200);
    const bool trace = std::getenv("VANTREL_MEMORY_TRACE") != nullptr;

    VantrelApp app;
    QVERIFY(show_exposed(app, {1000, 700}));
    auto* start = static_cast<StartPage*>(app.frames.at(QStringLiteral("StartPage")));
    auto* menu = menu_page(app);
    QPushButton* enter = caption_button(start->captions(), QStringLiteral("Запуск"));
    QPushButton* demonstration = caption_button(menu->captions(), QStringLiteral("Демонстрация"));
    QPushButton* start_button = menu->start_button();
    QVERIFY(enter && demonstration && start_button);

    QTest::mouseClick(enter, Qt::LeftButton);
    QTRY_COMPARE(app.session().costil, 2);
    menu->speed_slider()->setFocus();
    QTest::keyClick(menu->speed_slider(), Qt::Key_End);
    QCOMPARE(menu->speed_slider()->value(), 1000);
    QCOMPARE(menu->workspace().animation().smoothness(), 1);

    Workspace& workspace = menu->workspace();
    const Workspace& s = workspace;
    int direct_ticks = 0;
    const auto step = [&] {
        workspace.tick();
        menu->canvas_view()->sync();
        ++direct_ticks;
        if (direct_ticks % 8 == 0)
            QCoreApplication::processEvents();
    };

    const int timer_ticks_before = menu->ticks_run();
    std::vector<double> resident{0.0}, untrimmed{0.0}, heap_in_use{0.0};  // by round, from 1
    const auto began = std::chrono::steady_clock::now();
    for (int round = 1; round <= rounds; ++round) {
        QTest::mouseClick(demonstration, Qt::LeftButton);
        QVERIFY(s.demonstration().demo_state());
        std::size_t points = 0;
        for (int guard = 0; s.demonstration().demo_state(); ++guard) {
            QVERIFY2(guard < 20000, "the demonstration does not finish");
            step();
            if (s.chain().points().size() != points && s.demonstration().demo_state()) {
                // An arrival: the short pause passes in the event loop, where
                // the page's own timer ticks; then on as soon as the cursor moves.
                points = s.chain().points().size();
                const PointF arrived = *s.demonstration().demo_point();
                QTest::qWait(static_cast<int>(Workspace::kArrivalPause.count()) - 5);
                while (s.demonstration().demo_state() && s.demonstration().demo_point() && *s.demonstration().demo_point() == arrived) {
                    QTest::qWait(1);
                    step();
                }
            }
        }
        QCOMPARE(s.chain().points().size(), std::size_t(15));

        QTest::mouseClick(start_button, Qt::LeftButton);  // "Старт"
        QVERIFY(s.animation().animation_state());
        for (int guard = 0; s.animation().animation_state() || s.results().calculation_state(); ++guard) {
            QVERIFY2(guard < 1000, "the straightening does not finish");
            step();
        }
        QVERIFY(s.chain().lengths_rescaled());
        QVERIFY(!menu->coef_box()->text().contains(QStringLiteral("nan")));

        QTest::mouseClick(start_button, Qt::LeftButton);  // "Заново"
        QVERIFY(s.chain().points().empty());
        QVERIFY(s.allow_add());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        // Freed heap the allocator still holds would blur the figure;
        // handing it back first leaves what is really in use.
        untrimmed.push_back(resident_mib());
        malloc_trim(0);
        resident.push_back(resident_mib());
        const struct mallinfo2 heap = mallinfo2();
        heap_in_use.push_back(static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0));
        if (trace)
            qInfo("  round %4d: resident %.1f MiB", round, resident.back());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    QVERIFY2(menu->ticks_run() > timer_ticks_before, "the page's own timer stopped");

    qInfo("memory growth: %d rounds in %.1f s (%.0f ms a round), %d direct ticks, %d timer ticks",
          rounds, seconds, 1000.0 * seconds / rounds, direct_ticks,
          menu->ticks_run() - timer_ticks_before);
    const auto median_to = [](const std::vector<double>& figures, int round) {
        std::vector<double> window(figures.begin() + (round - kWindow + 1), figures.begin() + round + 1);
        std::sort(window.begin(), window.end());
        return window[window.size() / 2];
    };
    std::vector<int> shown{10, 50, 100, 150, 200};
    shown.erase(std::remove_if(shown.begin(), shown.end(), [&](int r) { return r >= rounds; }), shown.end());
    shown.push_back(rounds);
    for (int round : shown) {
        qInfo("  round %4d: resident %.1f MiB (%.1f before freed heap was returned; main heap in use %.1f)",
              round, median_to(resident, round), median_to(untrimmed, round), median_to(heap_in_use, round));
    }
    const double from_settled = median_to(resident, rounds) - median_to(resident, kSettledRound);
    qInfo("  growth from round %d to round %d: %.2f MiB (allowed %.1f)", kSettledRound, rounds,
          from_settled, kAllowedGrowthMib);
    QVERIFY(median_to(resident, 10) > 0);
    QVERIFY2(from_settled < kAllowedGrowthMib, qPrintable(QStringLiteral(
        "resident memory grew by %1 MiB from round %2 to round %3").arg(from_settled).arg(kSettledRound).arg(rounds)));
}

int main(int argc, char* argv[])
{
    // The rounds are paced by the demonstration's real pauses and take about
    // five minutes, which is QtTest's own limit for one test function.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    // Large blocks (pictures, images) always get pages of their own, which go
    // back to the system when freed, instead of the allocator raising its
    // threshold and keeping them in its arenas, where they make resident memory
    // swing by a few MiB from one round to the next.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication application(argc, argv);
    MemoryGrowthTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "memory_growth_test.moc"
