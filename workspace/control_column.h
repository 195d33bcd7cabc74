#pragma once

#include <QScrollArea>

namespace vantrel {

// The workspace's column of controls, in a scroll pane. Its texts, buttons
// and boxes are sized in text units of an 18-point font; on a window too
// short for the whole column at that size they are all made smaller
// together, down to 9 points, and the fixed gaps between the rows go, so
// that every control still shows whole.
// Only a window shorter still makes the column scroll.
class ControlColumn : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kFullPoints = 18;
    static constexpr int kSmallestPoints = 9;

    explicit ControlColumn(QWidget* parent);

    // The column itself, fully built at the full size.
    void set_column(QWidget* column);
    // The size the column's texts are shown at now.
    int points() const { return points_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit(int available_height);
    bool fits_at(int points, int spacing, int available_height);
    void keep_width();

    int points_ = kFullPoints;
    int fitted_height_ = -1;
    int full_spacing_ = 0;
};

}  // namespace vantrel
