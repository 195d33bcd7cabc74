#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>
#include <vector>

#include "measurement/reading_texts.h"

namespace vantrel {

// Where the coefficient's scale may stand in the control column without
// covering or moving anything: lying under the coefficient box when the
// gap to the next row is deep enough, else upright in the free margin
// between the three values and the column's right edge. An empty rect when
// neither has room.
struct ReadingPlace {
    QRect rect;
    Qt::Orientation orientation = Qt::Vertical;
};

// inside: the column's inner rectangle; values: the bounding rectangle of
// the value captions and boxes; coef_box and below: the coefficient box and
// the row under it; across: the thickness the scale needs (minimum) and
// would like; length: the shortest useful length.
ReadingPlace place_reading(const QRect& inside, const QRect& values, const QRect& coef_box,
                           const QRect& below, int across_min, int across_wanted, int length_min);

// The coefficient on a scale from -1 (clustered) through 0 (random) to 1
// (even): the chance band shaded, the chain's coefficient a dot, its
// interval a bar, and the reading in words. It floats over the control
// column, outside its layout, in the space place_reading finds beside the
// values, and follows their geometry.
class ReadingScale : public QWidget {
    Q_OBJECT
public:
    // values: the value captions and boxes, the coefficient box last;
    // below: the row under the coefficient box.
    ReadingScale(QWidget* column, std::vector<QWidget*> values, QWidget* below);

    // The room, clear of other widgets, in which the scale lies across a
    // column at its smallest; a column without gaps between its rows keeps
    // one for it.
    static QSize room_to_lie();

    void show_reading(const ReadingDisplay& reading, bool english);
    void clear_reading();
    // The language of the texts shown from now on.
    void set_english(bool english);

    bool has_reading() const { return reading_.has_value(); }
    Qt::Orientation orientation() const { return place_.orientation; }
    QString sentence() const;
    QString mark_text(int position) const;  // -1, 0 or 1
    // Whether the reading fits along the scale uncut (it is elided if not).
    bool sentence_fits() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Sizes {
        QFont marks;
        QFont sentence;
        int scale = 0;    // the thickness of the scale itself
        int content = 0;  // marks, scale and sentence, one under the other
    };
    static Sizes sizes(double factor);

    void place();
    void apply_texts();
    int across_min() const;
    int across_wanted() const;
    // Paints the scale lying, `along` long and `across` thick; the caller
    // turns the painter for the upright form.
    void paint_lying(QPainter& painter, int along, int across) const;

    QWidget* column_;
    std::vector<QWidget*> values_;
    QWidget* below_;
    std::optional<ReadingDisplay> reading_;
    bool english_ = false;
    ReadingPlace place_;
};

}  // namespace vantrel
