#pragma once

#include <qcustomplot.h>

#include <QString>
#include <QVector>

#include "measurement/histogram_plan.h"

namespace vantrel {

// The histogram of segment lengths under the picture: bars on a light
// blue-grey plot area with white grid lines, whole-number counts up the
// side and the title above. One widget lives for the whole workspace page;
// show_plan() refills and redraws it.
class HistogramChart : public QCustomPlot {
    Q_OBJECT

public:
    explicit HistogramChart(QWidget* parent = nullptr);

    // Takes the plan's size as the widget's fixed size, replaces the bars,
    // ticks, ranges and title, and draws the chart at once.
    void show_plan(const HistogramPlan& plan);
    // A new title for the chart on show (the language changed).
    void set_title(const QString& title);
    void set_axis_label(const QString& label);
    QString axis_label() const;

    // What is on show, for whoever reads the chart back.
    QCPBars* bars() const { return bars_; }
    QCPTextElement* title_element() const { return title_; }
    QString title_text() const;
    QVector<double> bar_centres() const;
    QVector<double> bar_heights() const;
    double bar_width() const;
    QVector<double> x_tick_positions() const;
    QVector<double> y_tick_positions() const;
    QVector<QString> x_tick_labels() const;
    QVector<QString> y_tick_labels() const;

private:
    void style_axis(QCPAxis* axis);

    QCPBars* bars_ = nullptr;
    QCPTextElement* title_ = nullptr;
    QCPItemText* axis_label_ = nullptr;
    QSharedPointer<QCPAxisTickerText> x_ticker_;
    QSharedPointer<QCPAxisTickerText> y_ticker_;
};

}  // namespace vantrel
