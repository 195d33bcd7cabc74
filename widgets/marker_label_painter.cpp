/*
 * Draws small text boxes beside markers and decides, label by label, whether there is room. Each
 * anchor is turned into a screen position, a box is placed against it, and the box is tested
 * against the markers' discs and the boxes already painted in this call. Labels are taken in the
 * order given, so an earlier one keeps its place and a later one that would overlap it is dropped.
 * Both lookups last for one call and narrow the search, one by sorted x and the other by grid
 * cells.
 */
#include "widgets/marker_label_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "widgets/look.h"

namespace vantrel {

namespace {

constexpr int kFontPixels = 12;
constexpr double kPaddingX = 3.0;
constexpr double kPaddingY = 1.0;
// Between the marker's circle and the nearest corner of its box.
constexpr double kGap = 2.0;
constexpr double kCornerRadius = 3.0;
const QColor kBoxFill(255, 255, 255, 230);
const QColor kBoxEdge(60, 60, 60);
const QColor kText(0, 0, 0);

}  // namespace

QFont marker_label_font()
{
    QFont font = times_font(9);
    // A pixel size replaces the point size asked for above, so the text does not grow with the
    // screen's dots per inch.
    font.setPixelSize(kFontPixels);
    return font;
}

namespace {

QRectF label_box(const QFontMetricsF& metrics, const QString& text, QPointF centre, int marker_radius,
                 const QRectF& window)
{
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY);
    // The box's corner nearest the marker sits just off the circle at 45°.
    const double off = marker_radius / std::sqrt(2.0) + kGap;
    // For a radius of 10, off is 7.07 + 2 = 9.07, so the box starts with its lower left corner
    // that far right of and above the centre. The two tests below act separately: near the
    // window's top right corner the box ends up below and to the left.
    QRectF box(QPointF(centre.x() + off, centre.y() - off - size.height()), size);
    if (box.right() > window.right())
        box.moveRight(centre.x() - off);
    if (box.top() < window.top())
        box.moveTop(centre.y() + off);
    return box;
}

}  // namespace

// Uses the same placement as the painting but makes no overlap test, so it returns a box even for
// a label that painting would leave out.
QRectF marker_label_box(const QString& text, QPointF centre, int marker_radius, const QRectF& window)
{
    return label_box(QFontMetricsF(marker_label_font()), text, centre, marker_radius, window);
}

namespace {

// The screen positions of the markers, sorted across, to find those near a box.
class MarkerDiscs {
public:
    MarkerDiscs(const std::vector<PointF>& markers, const std::function<QPointF(PointF)>& to_screen,
                const QRectF& window, double radius)
        : radius_(radius)
    {
        // A centre up to one radius outside the window can still have part of its disc inside.
        const QRectF near = window.adjusted(-radius, -radius, radius, radius);
        for (const PointF& marker : markers) {
            const QPointF at = to_screen(marker);
            if (near.contains(at))
                centres_.push_back(at);
        }
        std::sort(centres_.begin(), centres_.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    }
    // Whether a disc other than the one at `own` reaches into the box.
    bool any_in(const QRectF& box, QPointF own) const
    {
        // With a box from 100 to 130 and a radius of 10, only centres with x from 90 to 140 are
        // looked at; this needs the constructor's sort.
        const auto from = std::lower_bound(centres_.begin(), centres_.end(), box.left() - radius_,
                                           [](QPointF a, double x) { return a.x() < x; });
        for (auto it = from; it != centres_.end() && it->x() <= box.right() + radius_; ++it) {
            // The label's own marker is known by its position alone, so another marker on the same
            // spot is skipped with it.
            if (std::abs(it->x() - own.x()) < 0.5 && std::abs(it->y() - own.y()) < 0.5)
                continue;
            // Distance to the nearest side, or zero between the sides: x = 95 against a box from
            // 100 to 130 gives max(5, 0, -35) = 5.
            const double dx = std::max({box.left() - it->x(), 0.0, it->x() - box.right()});
            const double dy = std::max({box.top() - it->y(), 0.0, it->y() - box.bottom()});
            if (dx * dx + dy * dy < radius_ * radius_)
                return true;
        }
        return false;
    }

private:
    double radius_;
    std::vector<QPointF> centres_;
};

// The label boxes drawn so far, in cells of the window, to find those a new
// box would overlap without looking at every one.
class DrawnBoxes {
public:
    bool overlaps(const QRectF& box) const
    {
        bool found = false;
        for_cells(box, [&](long long cell) {
            const auto [from, to] = cells_.equal_range(cell);
            for (auto it = from; it != to && !found; ++it)
                found = boxes_[it->second].intersects(box);
        });
        return found;
    }
    void add(const QRectF& box)
    {
        boxes_.push_back(box);
        for_cells(box, [&](long long cell) { cells_.emplace(cell, boxes_.size() - 1); });
    }

private:
    static constexpr double kCell = 48.0;
    template <typename Visit>
    static void for_cells(const QRectF& box, Visit visit)
    {
        // A box from x = 40 to 70 is entered in cells 0 and 1, so boxes that overlap share a cell.
        // Should two cells get the same key, that costs only extra comparisons, as the rectangles
        // themselves decide.
        const long long x0 = std::llround(std::floor(box.left() / kCell)), x1 = std::llround(std::floor(box.right() / kCell));
        const long long y0 = std::llround(std::floor(box.top() / kCell)), y1 = std::llround(std::floor(box.bottom() / kCell));
        for (long long y = y0; y <= y1; ++y)
            for (long long x = x0; x <= x1; ++x)
                visit(y * 1'000'003 + x);
    }
    std::vector<QRectF> boxes_;
    // Holds indices, which stay valid when boxes_ grows and moves its elements.
    std::unordered_multimap<long long, std::size_t> cells_;
};

}  // namespace

void paint_marker_labels(QPainter& painter, const std::vector<MarkerLabel>& labels,
                         const std::vector<PointF>& markers, const std::function<QPointF(PointF)>& to_screen,
                         int marker_radius)
{
    if (labels.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(marker_label_font());
    const QRectF window = painter.window();
    // Built from all the markers, labelled or not, since a marker without a label must not be
    // covered either.
    const MarkerDiscs discs(markers, to_screen, window, marker_radius);
    const QFontMetricsF metrics(marker_label_font());
    DrawnBoxes drawn;
    for (const MarkerLabel& label : labels) {
        const QPointF anchor = to_screen(label.anchor);
        if (!window.adjusted(-marker_radius, -marker_radius, marker_radius, marker_radius).contains(anchor))
            continue;
        const QString text = QString::fromStdString(label.text);
        const QRectF box = label_box(metrics, text, anchor, marker_radius, window);
        // A label never hides a marker or another label: where the chain is
        // too dense for it, it waits for the view to zoom in.
        if (discs.any_in(box, anchor) || drawn.overlaps(box))
            continue;
        // Only painted boxes are entered, so a dropped label takes no room from later ones.
        drawn.add(box);
        painter.setPen(QPen(kBoxEdge, 1.0));
        painter.setBrush(kBoxFill);
        // The one-pixel edge straddles its path; half a pixel inwards keeps it within the box that
        // was tested.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
        painter.setPen(kText);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

}  // namespace vantrel
