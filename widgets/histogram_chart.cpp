#include "widgets/histogram_chart.h"

#include <QFontMetrics>

#include "widgets/look.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

const QColor kPlotBackground(0xEA, 0xEA, 0xF2);
const QColor kBarFill(0x4C, 0x72, 0xB0);
const QColor kLabelColour(0x26, 0x26, 0x26);

constexpr int kTickLabelPt = 10;
constexpr int kTitlePt = 13;
constexpr int kTickLabelPadding = 4;  // between the plot area and its tick labels
constexpr int kEdgeRoom = 3;          // kept free along the widget's border

QFont tick_font() {
    QFont font(QStringLiteral("Arial"), kTickLabelPt);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString whole_number(double value) { return QString::number(std::llround(value)); }

}  // namespace

HistogramChart::HistogramChart(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    setInteractions({});

    plotLayout()->setRowSpacing(0);
    plotLayout()->insertRow(0);
    title_ = new QCPTextElement(this, QString(), times_font(kTitlePt));
    title_->setTextColor(kLabelColour);
    title_->setMargins(QMargins(0, kEdgeRoom, 0, 2));
    plotLayout()->addElement(0, 0, title_);

    axisRect()->setBackground(kPlotBackground);
    // On a very low chart the plot area gives way, not the title.
    axisRect()->setMinimumSize(1, 1);
    style_axis(xAxis);
    style_axis(yAxis);
    xAxis2->setVisible(false);
    yAxis2->setVisible(false);
    legend->setVisible(false);

    x_ticker_ = QSharedPointer<QCPAxisTickerText>::create();
    y_ticker_ = QSharedPointer<QCPAxisTickerText>::create();
    xAxis->setTicker(x_ticker_);
    yAxis->setTicker(y_ticker_);

    // The lengths' unit, over the plot's right end in the title's row: it
    // takes none of the plot's height.
    axis_label_ = new QCPItemText(this);
    axis_label_->setClipToAxisRect(false);
    axis_label_->position->setType(QCPItemPosition::ptAxisRectRatio);
    axis_label_->position->setCoords(1.0, 0.0);
    axis_label_->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
    axis_label_->setFont(tick_font());
    axis_label_->setColor(kLabelColour);
    axis_label_->setPadding(QMargins(0, 0, 0, 1));

    bars_ = new QCPBars(xAxis, yAxis);
    bars_->setWidthType(QCPBars::wtPlotCoords);
    bars_->setBrush(kBarFill);
    bars_->setPen(QPen(Qt::white, 1.0));
    bars_->setAntialiased(false);
    bars_->setAntialiasedFill(false);
}

void HistogramChart::style_axis(QCPAxis* axis) {
    axis->setBasePen(Qt::NoPen);
    axis->setTickPen(Qt::NoPen);
    axis->setSubTickPen(Qt::NoPen);
    axis->setTickLength(0, 0);
    axis->setSubTickLength(0, 0);
    axis->setSubTicks(false);
    axis->setTickLabelFont(tick_font());
    axis->setTickLabelColor(kLabelColour);
    axis->setTickLabelPadding(kTickLabelPadding);
    axis->setPadding(kEdgeRoom);
    axis->setLabel(QString());
    axis->grid()->setVisible(true);
    axis->grid()->setPen(QPen(Qt::white, 1.0));
    axis->grid()->setZeroLinePen(QPen(Qt::white, 1.0));
    axis->grid()->setSubGridVisible(false);
    axis->grid()->setAntialiased(false);
}

void HistogramChart::show_plan(const HistogramPlan& plan) {
    const int width = std::max(1, plan.width_px);
    const int height = std::max(1, plan.height_px);
    setFixedSize(width, height);
    // A hidden widget gets its resize event only when shown; draw at the
    // new size right away regardless.
    setViewport(QRect(0, 0, width, height));

    title_->setText(QString::fromStdString(plan.title));
    axis_label_->setText(QString::fromStdString(plan.axis_label));

    QVector<double> centres;
    QVector<double> heights;
    const std::size_t bins = plan.counts.size();
    if (bins > 0 && plan.edges.size() == bins + 1) {
        for (std::size_t i = 0; i < bins; ++i) {
            centres.push_back((plan.edges[i] + plan.edges[i + 1]) / 2);
            heights.push_back(plan.counts[i]);
        }
        bars_->setWidth((plan.edges.back() - plan.edges.front()) / static_cast<double>(bins));
    }
    bars_->setData(centres, heights, true);

    // Every tick keeps its grid line; when the labels would run into each
    // other only every second (third, ...) one is written, starting at 0.
    const QFontMetrics metrics(tick_font());
    int widest = 0;
    for (double t : plan.x_ticks) {
        widest = std::max(widest, metrics.horizontalAdvance(whole_number(t)));
    }
    const double x_span = plan.x_max - plan.x_min;
    const double plot_px = std::max(1, width - 2 * widest - 2 * kEdgeRoom);
    const double px_per_unit = x_span > 0 ? plot_px / x_span : 0.0;
    int label_every = 1;
    if (plan.x_ticks.size() > 1) {
        const double spacing = (plan.x_ticks[1] - plan.x_ticks[0]) * px_per_unit;
        const double needed = widest + metrics.horizontalAdvance(QStringLiteral("00"));
        while (label_every < static_cast<int>(plan.x_ticks.size()) &&
               label_every * spacing < needed) {
            ++label_every;
        }
    }
    QVector<QString> x_labels;
    QVector<double> x_positions;
    for (std::size_t i = 0; i < plan.x_ticks.size(); ++i) {
        x_positions.push_back(plan.x_ticks[i]);
        x_labels.push_back(i % label_every == 0 ? whole_number(plan.x_ticks[i]) : QString());
    }
    x_ticker_->setTicks(x_positions, x_labels);

    // White outlines would swallow bars only a few pixels wide.
    const double bar_px = bars_->width() * px_per_unit;
    bars_->setPen(bar_px >= 4.0 ? QPen(Qt::white, 1.0) : QPen(Qt::NoPen));

    QVector<QString> y_labels;
    QVector<double> y_positions;
    for (int t : plan.y_ticks) {
        y_positions.push_back(t);
        y_labels.push_back(QString::number(t));
    }
    y_ticker_->setTicks(y_positions, y_labels);

    xAxis->setRange(plan.x_min, plan.x_max);
    yAxis->setRange(0.0, plan.y_top > 0 ? plan.y_top : 1.0);

    // Tick labels are centred on their ticks: the ones at the ends of the
    // axes stick out of the plot area by half their size, so keep that much
    // room beside it (the left side already holds the count labels).
    const int half_height = metrics.height() / 2;
    axisRect()->setMinimumMargins(
        QMargins(kEdgeRoom, half_height, widest / 2 + kEdgeRoom, kEdgeRoom));

    replot();
}

void HistogramChart::set_title(const QString& title) {
    title_->setText(title);
    replot();
}

QString HistogramChart::title_text() const { return title_->text(); }

void HistogramChart::set_axis_label(const QString& label) {
    axis_label_->setText(label);
    replot();
}

QString HistogramChart::axis_label() const { return axis_label_->text(); }

QVector<double> HistogramChart::bar_centres() const {
    QVector<double> out;
    for (auto it = bars_->data()->constBegin(); it != bars_->data()->constEnd(); ++it) {
        out.push_back(it->key);
    }
    return out;
}

QVector<double> HistogramChart::bar_heights() const {
    QVector<double> out;
    for (auto it = bars_->data()->constBegin(); it != bars_->data()->constEnd(); ++it) {
        out.push_back(it->value);
    }
    return out;
}

double HistogramChart::bar_width() const { return bars_->width(); }

QVector<double> HistogramChart::x_tick_positions() const { return xAxis->tickVector(); }
QVector<double> HistogramChart::y_tick_positions() const { return yAxis->tickVector(); }
QVector<QString> HistogramChart::x_tick_labels() const { return xAxis->tickVectorLabels(); }
QVector<QString> HistogramChart::y_tick_labels() const { return yAxis->tickVectorLabels(); }

}  // namespace vantrel
