#include "widgets/control_column.h"

#include <QBoxLayout>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <stdexcept>

#include "widgets/look.h"

namespace vantrel {

ControlColumn::ControlColumn(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The pane is kept as wide as the column needs.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the controls; one taking focus is scrolled into view.
    setFocusPolicy(Qt::NoFocus);
    make_white(this);
}

ControlColumn::~ControlColumn()
{
    // The layout deletes the items it holds; the room is ours.
    if (room_ && widget())
        widget()->layout()->removeItem(room_.get());
}

void ControlColumn::set_column(QWidget* column)
{
    full_spacing_ = column->layout()->spacing();
    setWidget(column);
    keep_width();
}

// Also called for the viewport's resizes, which a scroll bar coming and
// going would cause: the height to fit is always the pane's own.
void ControlColumn::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (height() != fitted_height_)
        fit(height());
}

void ControlColumn::keep_room_under(QWidget* row, QSize room)
{
    auto* rows = qobject_cast<QBoxLayout*>(row->parentWidget()->layout());
    if (!rows || rows->indexOf(row) < 0)
        throw std::logic_error("keep_room_under: not a row of the column");
    room_row_ = row;
    room_ = std::make_unique<QSpacerItem>(room.width(), room.height(), QSizePolicy::Fixed,
                                          QSizePolicy::Fixed);
}

// The room is an item of the column's layout only while it is kept: even
// an empty item would add a gap of its own.
void ControlColumn::use_room(bool wanted)
{
    if (!room_)
        return;
    auto* rows = static_cast<QBoxLayout*>(widget()->layout());
    const bool in_layout = rows->indexOf(room_.get()) >= 0;
    if (wanted && !in_layout)
        rows->insertItem(rows->indexOf(room_row_) + 1, room_.get());
    else if (!wanted && in_layout)
        rows->removeItem(room_.get());
}

bool ControlColumn::fits_at(int points, int spacing, int available_height)
{
    widget()->layout()->setSpacing(spacing);
    use_room(points < kFullPoints);
    set_text_points(widget(), points);
    // Style sheets add their borders when a widget is polished, which a
    // page underneath has not been yet; and a row (the selector, the
    // speed) learns its new size only when its own layout is redone,
    // which Qt would do later.
    widget()->ensurePolished();
    for (QWidget* row : widget()->findChildren<QWidget*>()) {
        if (row->layout())
            row->layout()->activate();
    }
    return widget()->minimumSizeHint().height() <= available_height;
}

// The column as built if it fits. Otherwise the rows give up the fixed
// gaps between them (they still share whatever height is spare), and the
// texts take the largest size at which the whole column fits: below the
// full size, with the room kept; and as a column is taller the larger its
// texts, halving the range each time.
void ControlColumn::fit(int available_height)
{
    if (!widget())
        return;
    fitted_height_ = available_height;
    int low = kSmallestPoints, high = kFullPoints;
    if (fits_at(high, full_spacing_, available_height) || fits_at(high, 0, available_height)) {
        low = high;
    } else {
        high = kFullPoints - 1;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits_at(middle, 0, available_height))
                low = middle;
            else
                high = middle - 1;
        }
        fits_at(low, 0, available_height);
    }
    points_ = low;
    keep_width();
}

// Wide enough for the controls, and for a scroll bar only when the column
// has to scroll; a column that fits has none, not even for a moment while
// the pane settles.
void ControlColumn::keep_width()
{
    const QSize needed = widget()->minimumSizeHint();
    const bool scrolls = fitted_height_ < 0 || needed.height() > fitted_height_;
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setMinimumWidth(needed.width() + (scrolls ? verticalScrollBar()->sizeHint().width() : 0));
}

}  // namespace vantrel
