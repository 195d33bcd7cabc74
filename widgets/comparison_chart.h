#pragma once

#include <qcustomplot.h>

#include "measurement/compared_histograms.h"

namespace vantrel {

// Two chains' histograms on one chart, side by side in each bin: the
// lengths divided by each chain's mean along the bottom, the share of the
// chain's segments up the side, A in blue and B in orange.
class ComparisonChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit ComparisonChart(QWidget* parent = nullptr);

    void show_histograms(const ComparedHistograms& histograms, bool english);
    QCPBars* bars_a() const { return bars_a_; }
    QCPBars* bars_b() const { return bars_b_; }

private:
    QCPBars* bars_a_ = nullptr;
    QCPBars* bars_b_ = nullptr;
};

}  // namespace vantrel
