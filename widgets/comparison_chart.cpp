/*
 * Draws two histograms as paired bars on shared axes. The constructor sets up the styling and two
 * empty bar sets once; each later call to show_histograms replaces their data, labels and ranges,
 * then replots.
 */
#include "widgets/comparison_chart.h"

#include <algorithm>

#include "widgets/look.h"

namespace vantrel {

namespace {

const QColor kPlotBackground(0xEA, 0xEA, 0xF2);
const QColor kFillA(0x4C, 0x72, 0xB0);
const QColor kFillB(0xDD, 0x84, 0x52);
constexpr int kLabelPt = 11;

QCPBars* make_bars(QCustomPlot* plot, const QColor& fill, const QString& name)
{
    // The plot that owns the axes takes ownership of the bars, so nothing here deletes them.
    auto* bars = new QCPBars(plot->xAxis, plot->yAxis);
    // Widths are in key-axis units, so bars keep filling their bins when the chart is resized.
    bars->setWidthType(QCPBars::wtPlotCoords);
    bars->setBrush(fill);
    bars->setPen(QPen(Qt::white, 1.0));
    bars->setName(name);
    return bars;
}

}  // namespace

ComparisonChart::ComparisonChart(QWidget* parent) : QCustomPlot(parent)
{
    setBackground(Qt::white);
    setInteractions({});
    axisRect()->setBackground(kPlotBackground);
    QFont font(QStringLiteral("Arial"), kLabelPt);
    font.setStyleHint(QFont::SansSerif);
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTickLabelFont(font);
        axis->setLabelFont(font);
        axis->grid()->setPen(QPen(Qt::white, 1.0));
    }
    bars_a_ = make_bars(this, kFillA, QStringLiteral("A"));
    bars_b_ = make_bars(this, kFillB, QStringLiteral("B"));
    legend->setVisible(true);
    legend->setFont(font);
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    setMinimumHeight(220);
}

void ComparisonChart::show_histograms(const ComparedHistograms& histograms, bool english)
{
    xAxis->setLabel(english ? QStringLiteral("segment length / the chain's mean")
                            : QStringLiteral("длина отрезка / среднее цепочки"));
    yAxis->setLabel(english ? QStringLiteral("share of segments, %") : QStringLiteral("доля отрезков, %"));
    const double width = histograms.width;
    QVector<double> keys_a, keys_b, values_a, values_b;
    double highest = 0.0;
    for (std::size_t i = 0; i < histograms.share_a.size(); ++i) {
        // Bins are centred on multiples of the width. With width 0.1, bin 10 is centred on 1.0,
        // its bars at 0.975 and 1.025, each 0.05 wide, together filling 0.95 to 1.05.
        const double centre = i * width;
        keys_a.append(centre - width / 4);
        keys_b.append(centre + width / 4);
        values_a.append(100.0 * histograms.share_a[i]);
        // Indexed by share_a's size, so share_b must be at least as long.
        values_b.append(100.0 * histograms.share_b[i]);
        highest = std::max({highest, values_a.back(), values_b.back()});
    }
    bars_a_->setWidth(width / 2);
    bars_b_->setWidth(width / 2);
    // The last argument says the keys are already in ascending order, which skips sorting.
    bars_a_->setData(keys_a, values_a, true);
    bars_b_->setData(keys_b, values_b, true);
    xAxis->setRange(-width / 2, std::max(1.5, width * (histograms.share_a.size() - 0.5)));
    // Leaves 15% above the tallest bar: a 20% peak gives a top of 23. The floor of 10 also covers
    // empty histograms.
    yAxis->setRange(0.0, std::max(10.0, highest * 1.15));
    replot();
}

}  // namespace vantrel
