/*
 * Checks HistogramChart from the outside: lengths, a title and a page size go through
 * plan_histogram, the plan goes to show_plan, and the tests read back bars, ticks, layout
 * rectangles or rendered pixels. The chart is built but not shown, so sizes and positions have to
 * be right as soon as show_plan returns. Several tests call show_plan repeatedly on one widget,
 * because a later plan must replace the earlier one in place. Apart from the constant sample chain
 * the tests share no data, and each builds its own chart.
 */
#include "widgets/histogram_chart.h"

#include <QFontMetrics>
#include <QImage>
#include <QtTest>

#include <vector>

using vantrel::HistogramChart;
using vantrel::HistogramPlan;
using vantrel::plan_histogram;

// Lets QTest::addColumn and QFETCH carry vectors of lengths through the data tables. The macro has
// to stand outside any namespace and before the type's first use there.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Fourteen lengths from 31 to 164. Cut into twenty bins, each is (164 - 31) / 20 = 6.65 wide. Bar,
// tick and pixel checks below rest on these numbers, so a change here means working them out
// again.
const std::vector<double> kClassChain = {58, 79, 52, 61, 121, 109, 64,
                                         104, 62, 152, 71, 31, 111, 164};

// toLongLong reports failure through ok for text such as "0.5" and also for an empty string, so a
// blanked label does not pass as a count.
bool is_whole_number(const QString& text) {
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

}  // namespace

// A slot ending in _data fills a table, and Qt Test runs the slot of the same name without the
// suffix once per row. The pairing is by name alone, so the two have to be renamed together.
class HistogramChartTest : public QObject {
    Q_OBJECT

private slots:
    void second_plan_replaces_the_first();
    void size_follows_plan_data();
    void size_follows_plan();
    void counts_are_whole_numbers_data();
    void counts_are_whole_numbers();
    void horizontal_ticks_from_plan_data();
    void horizontal_ticks_from_plan();
    void crowded_labels_thinned_out();
    void title_shown_data();
    void title_shown();
    void labels_fit_low_charts_data();
    void labels_fit_low_charts();
    void draws_bars_on_grey_plot_area();
    void no_lengths_empty_chart();
};

void HistogramChartTest::second_plan_replaces_the_first() {
    HistogramChart chart;
    const HistogramPlan first = plan_histogram(kClassChain, "Length distribution", 1920, 900);
    chart.show_plan(first);
    QCPBars* const bars = chart.bars();
    QCPTextElement* const title = chart.title_element();
    QCOMPARE(chart.bar_heights().size(), 20);
    // Bin 4 runs from 31 + 4 * 6.65 = 57.6 to 64.25 and holds 58, 61, 64 and 62.
    QCOMPARE(chart.bar_heights().at(4), 4.0);

    const HistogramPlan second = plan_histogram({10, 20, 30}, "Распределение длин", 1250, 720);
    chart.show_plan(second);

    // Same widget, same bars and title, one set of bars only.
    QCOMPARE(chart.bars(), bars);
    QCOMPARE(chart.title_element(), title);
    QCOMPARE(chart.plottableCount(), 1);
    QCOMPARE(chart.size(), QSize(1000, 120));

    // Bars now stand for 10..30 in twenty one-unit bins.
    const QVector<double> heights = chart.bar_heights();
    const QVector<double> centres = chart.bar_centres();
    QCOMPARE(heights.size(), 20);
    QCOMPARE(centres.size(), 20);
    QCOMPARE(chart.bar_width(), 1.0);
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(centres.at(i), 10.5 + i);
        // 10 opens bin 0 and 20 opens bin 10. 30 is the upper edge of the range and counts in the
        // last bin, 19, instead of needing a twenty-first.
        const double expected = (i == 0 || i == 10 || i == 19) ? 1.0 : 0.0;
        QCOMPARE(heights.at(i), expected);
    }
    QCOMPARE(chart.title_text(), QStringLiteral("Распределение длин"));
    QCOMPARE(chart.x_tick_labels(), (QVector<QString>{"0", "20"}));
    QCOMPARE(chart.xAxis->range().upper, 31.0);
}

void HistogramChartTest::size_follows_plan_data() {
    QTest::addColumn<int>("page_width");
    QTest::addColumn<int>("page_height");
    QTest::addColumn<QSize>("size");

    // The chart takes four fifths of the page's width and a sixth of its height: 1920 * 0.8 = 1536
    // and 900 / 6 = 150.
    QTest::newRow("full hd") << 1920 << 900 << QSize(1536, 150);
    QTest::newRow("smaller") << 1250 << 720 << QSize(1000, 120);
    QTest::newRow("low") << 1920 << 600 << QSize(1536, 100);
    // 0.8 and 1/6 of a pixel would leave nothing, so each side is held at one pixel at least.
    QTest::newRow("one pixel") << 1 << 1 << QSize(1, 1);
}

void HistogramChartTest::size_follows_plan() {
    QFETCH(int, page_width);
    QFETCH(int, page_height);
    QFETCH(QSize, size);

    HistogramChart chart;
    // A different size first: the second plan must resize the same widget.
    chart.show_plan(plan_histogram(kClassChain, "t", 800, 800));
    chart.show_plan(plan_histogram(kClassChain, "t", page_width, page_height));
    QCOMPARE(chart.size(), size);
    QCOMPARE(chart.minimumSize(), size);
    QCOMPARE(chart.maximumSize(), size);
    // QCustomPlot keeps its viewport apart from the widget's geometry and normally updates it in
    // the resize event, which Qt holds back while a widget has not been shown. A stale viewport
    // would still have the first plan's size.
    QCOMPARE(chart.viewport().size(), size);
    QCOMPARE(chart.toPixmap().size(), size);
}

void HistogramChartTest::counts_are_whole_numbers_data() {
    QTest::addColumn<std::vector<double>>("lengths");
    QTest::addColumn<int>("page_height");
    QTest::addColumn<QVector<QString>>("labels");

    QTest::newRow("class chain") << kClassChain << 900 << QVector<QString>{"0", "2", "4"};
    // 6000 / 6 makes the chart 1000 pixels high, which leaves room for a tick at each count.
    QTest::newRow("class chain tall") << kClassChain << 6000
                                      << QVector<QString>{"0", "1", "2", "3", "4"};
    QTest::newRow("one length") << std::vector<double>{42} << 900 << QVector<QString>{"0", "1"};
    QTest::newRow("no lengths") << std::vector<double>{} << 900 << QVector<QString>{"0", "1"};
    QTest::newRow("three equal") << std::vector<double>{7, 7, 7} << 900
                                 << QVector<QString>{"0", "1", "2", "3"};
}

void HistogramChartTest::counts_are_whole_numbers() {
    QFETCH(std::vector<double>, lengths);
    QFETCH(int, page_height);
    QFETCH(QVector<QString>, labels);

    HistogramChart chart;
    chart.show_plan(plan_histogram(lengths, "t", 1920, page_height));

    QCOMPARE(chart.y_tick_labels(), labels);
    const QVector<double> positions = chart.y_tick_positions();
    QCOMPARE(positions.size(), labels.size());
    for (int i = 0; i < positions.size(); ++i) {
        QVERIFY(is_whole_number(labels.at(i)));
        QCOMPARE(positions.at(i), labels.at(i).toDouble());
    }
    QCOMPARE(chart.yAxis->range().lower, 0.0);
}

void HistogramChartTest::horizontal_ticks_from_plan_data() {
    QTest::addColumn<std::vector<double>>("lengths");
    QTest::addColumn<QVector<QString>>("labels");
    QTest::addColumn<double>("x_min");
    QTest::addColumn<double>("x_max");

    QTest::newRow("class chain")
        << kClassChain
        << QVector<QString>{"0", "20", "40", "60", "80", "100", "120", "140", "160", "180"}
        << 0.0 << 180.0;
    QTest::newRow("spread") << std::vector<double>{10, 20, 30} << QVector<QString>{"0", "20"}
                            << 0.0 << 31.0;
    QTest::newRow("no lengths") << std::vector<double>{} << QVector<QString>{"0"} << -0.05 << 1.05;
}

void HistogramChartTest::horizontal_ticks_from_plan() {
    QFETCH(std::vector<double>, lengths);
    QFETCH(QVector<QString>, labels);
    QFETCH(double, x_min);
    QFETCH(double, x_max);

    HistogramChart chart;
    chart.show_plan(plan_histogram(lengths, "t", 1920, 900));
    QCOMPARE(chart.x_tick_labels(), labels);
    QVector<double> positions;
    for (const QString& label : labels) positions.push_back(label.toDouble());
    QCOMPARE(chart.x_tick_positions(), positions);
    // QCOMPARE compares doubles relatively and so has no tolerance at zero, which is the expected
    // lower end in two of the rows. Hence the fixed margin.
    QVERIFY(qAbs(chart.xAxis->range().lower - x_min) < 1e-9);
    QVERIFY(qAbs(chart.xAxis->range().upper - x_max) < 1e-9);
}

void HistogramChartTest::crowded_labels_thinned_out() {
    HistogramChart chart;
    // Ticks every 20 up to 1200 on 1536 pixels: 61 grid lines, too many
    // labels to write them all side by side.
    const HistogramPlan plan = plan_histogram({0, 49, 980}, "t", 1920, 900);
    QCOMPARE(plan.x_ticks.size(), std::size_t{61});
    chart.show_plan(plan);

    const QVector<double> positions = chart.x_tick_positions();
    const QVector<QString> labels = chart.x_tick_labels();
    // Thinning blanks a label's text but keeps its tick, so the grid lines stay at 61.
    QCOMPARE(positions.size(), 61);
    QCOMPARE(labels.first(), QStringLiteral("0"));
    const QFontMetrics metrics(chart.xAxis->tickLabelFont());
    int written = 0;
    double previous_right = -1e9;
    for (int i = 0; i < positions.size(); ++i) {
        QCOMPARE(positions.at(i), 20.0 * i);
        if (labels.at(i).isEmpty()) continue;
        ++written;
        QCOMPARE(labels.at(i), QString::number(20 * i));
        const double centre = chart.xAxis->coordToPixel(positions.at(i));
        const double half = metrics.horizontalAdvance(labels.at(i)) / 2.0;
        QVERIFY2(centre - half > previous_right, qPrintable(labels.at(i) + " overlaps"));
        previous_right = centre + half;
    }
    // Bounded from both sides: blanking nearly everything would also avoid overlaps, and writing
    // all 61 would mean nothing was thinned out.
    QVERIFY(written >= 10);
    QVERIFY(written < 61);
}

void HistogramChartTest::title_shown_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("page_width");
    QTest::addColumn<int>("page_height");
    QTest::newRow("english") << QStringLiteral("Length distribution") << 1920 << 900;
    QTest::newRow("russian") << QStringLiteral("Распределение длин") << 1250 << 720;
    // 200 x 50: the plot area shrinks, the title stays whole.
    QTest::newRow("very low") << QStringLiteral("Распределение длин") << 250 << 300;
}

void HistogramChartTest::title_shown() {
    QFETCH(QString, title);
    QFETCH(int, page_width);
    QFETCH(int, page_height);

    HistogramChart chart;
    // toStdString encodes as UTF-8, so the Cyrillic titles also check that the chart decodes the
    // plan's bytes as UTF-8.
    chart.show_plan(plan_histogram(kClassChain, title.toStdString(), page_width, page_height));
    QCOMPARE(chart.title_text(), title);
    QVERIFY(chart.title_element()->visible());
    // Above the plot area, inside the widget.
    const QRect title_rect = chart.title_element()->outerRect();
    QVERIFY(title_rect.top() >= 0);
    QVERIFY(title_rect.bottom() <= chart.axisRect()->outerRect().top());
    const QFontMetrics metrics(chart.title_element()->font());
    QVERIFY(title_rect.height() >= metrics.height());
}

void HistogramChartTest::labels_fit_low_charts_data() {
    QTest::addColumn<int>("page_width");
    QTest::addColumn<int>("page_height");

    QTest::newRow("1536x150") << 1920 << 900;
    QTest::newRow("1000x120") << 1250 << 720;
    QTest::newRow("1536x100") << 1920 << 600;
    QTest::newRow("400x150") << 500 << 900;
}

void HistogramChartTest::labels_fit_low_charts() {
    QFETCH(int, page_width);
    QFETCH(int, page_height);

    HistogramChart chart;
    chart.show_plan(plan_histogram(kClassChain, "Распределение длин", page_width, page_height));
    // rect() is the plot area alone, while outerRect() adds the margins that hold the tick labels.
    // The difference between the two is the room the labels have.
    const QRect plot = chart.axisRect()->rect();
    const QRect outer = chart.axisRect()->outerRect();
    const QFontMetrics labels(chart.xAxis->tickLabelFont());

    QVERIFY2(plot.height() >= 2 * labels.height(), "plot area squeezed away");
    // Below the plot: room for a line of tick labels, within the widget.
    QVERIFY(outer.bottom() < chart.height());
    QVERIFY(outer.bottom() - plot.bottom() >= labels.height());
    // Left: room for the widest count label.
    int widest_count = 0;
    for (const QString& label : chart.y_tick_labels()) {
        widest_count = qMax(widest_count, labels.horizontalAdvance(label));
    }
    QVERIFY(plot.left() >= widest_count);
    // Right: the last horizontal label is centred on its tick and must not
    // run past the widget's edge.
    const QString last = chart.x_tick_labels().last();
    const double last_x = chart.xAxis->coordToPixel(chart.x_tick_positions().last());
    QVERIFY(last_x + labels.horizontalAdvance(last) / 2.0 <= chart.width());
    // Top: the title fits above.
    QVERIFY(chart.title_element()->outerRect().top() >= 0);
    QVERIFY(chart.title_element()->outerRect().bottom() <= plot.top());
}

void HistogramChartTest::draws_bars_on_grey_plot_area() {
    HistogramChart chart;
    chart.show_plan(plan_histogram(kClassChain, "t", 1920, 900));
    const QImage image = chart.toPixmap().toImage();

    // The tallest bar (4 lengths between 57.6 and 64.25) and an empty bin.
    const int bar_x = qRound(chart.xAxis->coordToPixel(61.0));
    // 45 falls in bin 2, from 44.3 to 50.95, which holds no length.
    const int empty_x = qRound(chart.xAxis->coordToPixel(45.0));
    // 1.5 is below the bar's top at 4 and between the ticks at 0 and 2, so no horizontal grid line
    // colours the sampled pixels.
    const int y = qRound(chart.yAxis->coordToPixel(1.5));
    QCOMPARE(QColor(image.pixel(bar_x, y)), QColor(0x4C, 0x72, 0xB0));
    QCOMPARE(QColor(image.pixel(empty_x, y)), QColor(0xEA, 0xEA, 0xF2));
    // A white grid line at the 40 tick, outside any bar.
    const int grid_x = qRound(chart.xAxis->coordToPixel(40.0));
    // Bin 1, from 37.65 to 44.3, is empty too, and 3 lies between the ticks at 2 and 4, so the
    // white comes from the vertical line.
    const int grid_y = qRound(chart.yAxis->coordToPixel(3.0));
    QCOMPARE(QColor(image.pixel(grid_x, grid_y)), QColor(Qt::white));
}

void HistogramChartTest::no_lengths_empty_chart() {
    HistogramChart chart;
    chart.show_plan(plan_histogram({}, "Length distribution", 1920, 900));
    // Parentheses, not braces: this is twenty zeros. An empty chain still has its twenty bars,
    // each of no height.
    QCOMPARE(chart.bar_heights(), QVector<double>(20, 0.0));
    QCOMPARE(chart.title_text(), QStringLiteral("Length distribution"));
    QCOMPARE(chart.x_tick_labels(), QVector<QString>{"0"});
    QCOMPARE(chart.toPixmap().size(), QSize(1536, 150));

    // A plan with nothing in it at all and the smallest page.
    chart.show_plan(HistogramPlan{});
    QCOMPARE(chart.bar_heights().size(), 0);
    QCOMPARE(chart.size(), QSize(1, 1));
    // One pixel has no room for margins, title or labels, yet the chart still has to draw, and to
    // take a full plan again after an empty one.
    chart.show_plan(plan_histogram(kClassChain, "t", 1, 1));
    QCOMPARE(chart.toPixmap().size(), QSize(1, 1));
}

QTEST_MAIN(HistogramChartTest)
#include "histogram_chart_test.moc"
