// Timing of the length histogram, for bench/cases/20_chart.sh.
//
//   chart_bench times REPS     median milliseconds of planning the histogram of
//                              the fourteen example lengths for a 1536x150
//                              chart, showing it on the chart widget and
//                              rendering the widget into an image
//                              ("chart_ms VALUE")
//   chart_bench save PNG       the same chart once, saved for looking at
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. The
// chart widget is made once, as on the workspace page, and refilled each run.

#include "bench/median_timer.h"
#include "widgets/histogram_chart.h"
#include "measurement/histogram_plan.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<double> kLengths = {58, 79, 52, 61, 121, 109, 64,
                                      104, 62, 152, 71, 31, 111, 164};
// A workspace page whose chart is 1536 x 150 pixels.
constexpr int kPageWidth = 1920;
constexpr int kPageHeight = 900;

using vantrel::bench::median_ms;

// Keeps the optimiser from dropping a result.
volatile long long sink = 0;

QImage draw(vantrel::HistogramChart& chart) {
    chart.show_plan(
        vantrel::plan_histogram(kLengths, "Length distribution", kPageWidth, kPageHeight));
    return chart.grab().toImage();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    vantrel::HistogramChart chart;

    if (mode == "times" && argc == 3) {
        const int reps = std::max(1, std::atoi(argv[2]));
        const double ms = median_ms(reps, [&] {
            const QImage image = draw(chart);
            sink = sink + image.width() * image.height();
        });
        std::printf("chart_ms %.3f\n", ms);
        return 0;
    }
    if (mode == "save" && argc == 3) {
        const QImage image = draw(chart);
        std::printf("%dx%d\n", image.width(), image.height());
        return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: chart_bench times REPS | chart_bench save PNG\n");
    return 2;
}
