#pragma once

#include <QScrollArea>
#include <QSize>
#include <QSpacerItem>
#include <memory>

namespace vantrel {

// The workspace's column of controls, in a scroll pane. Its texts, buttons
// and boxes are sized in text units of an 18-point font; on a window too
// short for the whole column at that size they are all made smaller
// together, down to 8 points, and the fixed gaps between the rows go, so
// that every control still shows whole.
// Only a window shorter still makes the column scroll.
// Something floating over the column (the coefficient's reading) finds its
// place in the gaps between the rows or beside them; once the texts are
// made smaller, a room of its own is kept under one row instead.
class ControlColumn : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kFullPoints = 18;
    static constexpr int kSmallestPoints = 8;

    explicit ControlColumn(QWidget* parent);
    ~ControlColumn() override;

    // The column itself, fully built at the full size.
    void set_column(QWidget* column);
    // Keeps a free room of `room` under `row` (a row of the column) while
    // the texts are smaller than at the full size. Called before set_column.
    void keep_room_under(QWidget* row, QSize room);
    // The size the column's texts are shown at now.
    int points() const { return points_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit(int available_height);
    bool fits_at(int points, int spacing, int available_height);
    void keep_width();
    void use_room(bool wanted);

    int points_ = kFullPoints;
    int fitted_height_ = -1;
    int full_spacing_ = 0;
    QWidget* room_row_ = nullptr;
    std::unique_ptr<QSpacerItem> room_;
};

}  // namespace vantrel
