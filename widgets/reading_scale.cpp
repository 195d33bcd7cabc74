/*
 * Draws a coefficient's reading as a scale with marks, an interval and a sentence, in whatever
 * free space the control column has. show_reading stores the reading and places the widget; while
 * a reading is held, moves, resizes, shows and hides of the watched widgets place it again through
 * eventFilter. place() measures the column, lets place_reading pick a lying or upright rectangle,
 * and hides the widget when there is none. Painting uses lying coordinates for both forms. Placing
 * and painting both take their sizes from sizes(), so the rows painted must keep adding up to its
 * content.
 */
#include "widgets/reading_scale.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "widgets/look.h"

namespace vantrel {

namespace {

constexpr int kClearance = 3;  // free pixels kept to every neighbour
constexpr int kLengthMin = 200;
constexpr int kEndPadding = 4;
// Sizes at the smallest; given more room, everything grows up to kLargest times.
constexpr int kMarkPixels = 12;
constexpr int kSentencePixels = 13;
constexpr int kScaleThickness = 14;
constexpr double kLargest = 1.4;

const QColor kBandColour(0xcd, 0xd9, 0xea);
const QColor kAxisColour(0x70, 0x70, 0x70);
const QColor kMarkColour(0x40, 0x40, 0x40);
const QColor kIntervalColour(0x30, 0x30, 0x30);
const QColor kDotColour(0x94, 0x00, 0xd4);  // the chain's own colour

QFont pixel_font(int pixels, bool bold)
{
    // The pixel size set next replaces the 10 points, so the heights computed from this font are
    // in the same unit as the widget geometry.
    QFont font = times_font(10, bold);
    font.setPixelSize(pixels);
    return font;
}

QString from_utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

ReadingPlace place_reading(const QRect& inside, const QRect& values, const QRect& coef_box,
                           const QRect& below, int across_min, int across_wanted, int length_min)
{
    // Lying under the coefficient box, across the column.
    const int top = coef_box.bottom() + 1 + kClearance;
    // QRect::bottom() is the last row inside, hence the + 1 above. With the box ending at row 99
    // and the next row starting at 150, top is 103 and depth 44: rows 103 to 146, with three free
    // on either side. If 40 is wanted, the scale starts 2 rows lower, centred in the gap.
    const int depth = below.top() - kClearance - top;
    const int width = inside.width() - 2 * kClearance;
    if (depth >= across_min && width >= length_min) {
        const int thick = std::min(depth, across_wanted);
        return {QRect(inside.left() + kClearance, top + (depth - thick) / 2, width, thick),
                Qt::Horizontal};
    }
    // Upright in the margin right of the values, as tall as they are.
    const int left = values.right() + 1 + kClearance;
    // The same inclusive edges sideways: values ending at column 199 and an inner edge at 299 give
    // left 203 and room 94, so columns 297 to 299 stay free.
    const int room = inside.right() - kClearance + 1 - left;
    if (room >= across_min && values.height() >= length_min) {
        const int thick = std::min(room, across_wanted);
        return {QRect(left + (room - thick) / 2, values.top(), thick, values.height()),
                Qt::Vertical};
    }
    // The default rectangle is empty, which place() takes as the order to hide.
    return {};
}

// The widgets are watched, not owned. values must not be empty, since place() takes its last
// element as the coefficient box, and all of them must be children of column, because their
// geometries are compared in its coordinates.
ReadingScale::ReadingScale(QWidget* column, std::vector<QWidget*> values, QWidget* below)
    : QWidget(column), column_(column), values_(std::move(values)), below_(below)
{
    setObjectName(QStringLiteral("coefficient_reading"));
    make_white(this);
    // An explicit hide keeps Qt from showing this child along with the column before there is a
    // reading.
    hide();
    column_->installEventFilter(this);
    for (QWidget* widget : values_)
        widget->installEventFilter(this);
    below_->installEventFilter(this);
}

QSize ReadingScale::room_to_lie()
{
    // Mirrors place_reading: a gap of this height, less the clearance on both sides, leaves
    // exactly across_min() of depth. Change the 4 here together with the one there.
    return {kLengthMin + 2 * kClearance, sizes(1.0).content + 4 + 2 * kClearance};
}

void ReadingScale::show_reading(const ReadingDisplay& reading, bool english)
{
    // The reading and language come first: apply_texts() dereferences the reading, and place()
    // hides the widget without one.
    reading_ = reading;
    english_ = english;
    apply_texts();
    place();
}

void ReadingScale::clear_reading()
{
    // With the reading gone, later geometry events no longer reach place(), so the widget stays
    // hidden until the next show_reading().
    reading_.reset();
    setAccessibleName(QString());
    setAccessibleDescription(QString());
    setToolTip(QString());
    hide();
}

void ReadingScale::set_english(bool english)
{
    english_ = english;
    // No new placing is needed, as the sizes depend on font heights and not on the words.
    if (reading_)
        apply_texts();
}

QString ReadingScale::sentence() const
{
    return reading_ ? from_utf8(reading_->texts(english_).sentence) : QString();
}

QString ReadingScale::mark_text(int position) const
{
    if (!reading_)
        return {};
    const ReadingTexts& texts = reading_->texts(english_);
    return from_utf8(position < 0 ? texts.clustered : position > 0 ? texts.even : texts.random);
}

bool ReadingScale::sentence_fits() const
{
    // The length runs along the height when upright. The smallest font is the one to test, since
    // painting never goes below it: a scale 200 long has 192 pixels for the sentence.
    const int along = place_.orientation == Qt::Vertical ? height() : width();
    return QFontMetrics(sizes(1.0).sentence).horizontalAdvance(sentence()) <=
           along - 2 * kEndPadding;
}

// Call only while a reading is held.
void ReadingScale::apply_texts()
{
    const ReadingTexts& texts = reading_->texts(english_);
    setAccessibleName(from_utf8(texts.accessible_name));
    setAccessibleDescription(from_utf8(texts.accessible_description));
    setToolTip(from_utf8(texts.accessible_description));
    update();
}

ReadingScale::Sizes ReadingScale::sizes(double factor)
{
    // Sizes are rounded down to whole pixels: at 1.4 the marks get 16 (from 16.8), the sentence 18
    // (from 18.2) and the scale 19 (from 19.6). The two single pixels in content are the gaps
    // between the three rows, which paint_lying steps over in the same way.
    Sizes sizes;
    sizes.marks = pixel_font(static_cast<int>(std::floor(kMarkPixels * factor)), false);
    sizes.sentence = pixel_font(static_cast<int>(std::floor(kSentencePixels * factor)), true);
    sizes.scale = static_cast<int>(std::floor(kScaleThickness * factor));
    sizes.content = QFontMetrics(sizes.marks).height() + 1 + sizes.scale + 1 +
                    QFontMetrics(sizes.sentence).height();
    return sizes;
}

int ReadingScale::across_min() const
{
    // The 4 spare pixels are split above and below the content; paint_lying takes them off again
    // before choosing its factor.
    return sizes(1.0).content + 4;
}

int ReadingScale::across_wanted() const
{
    return sizes(kLargest).content + 4;
}

bool ReadingScale::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // This widget is not among those watched here, so the setGeometry() and show() in place()
        // do not lead back into this filter.
        if (reading_)
            place();
        break;
    default:
        break;
    }
    // The base class lets the event through, so the watched widget still handles it.
    return QWidget::eventFilter(watched, event);
}

void ReadingScale::place()
{
    if (!reading_) {
        hide();
        return;
    }
    // Uniting with a null rectangle gives the other one unchanged, so the first widget does not
    // stretch the bounds to the column's origin.
    QRect values;
    for (const QWidget* widget : values_)
        values |= widget->geometry();
    place_ = place_reading(column_->contentsRect(), values, values_.back()->geometry(),
                           below_->geometry(), across_min(), across_wanted(), kLengthMin);
    // Whatever the layout did, never cover one of the column's own widgets.
    for (const QObject* child : column_->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        // Windows are skipped because their geometry is not in the column's coordinates.
        // isVisibleTo counts a widget even while the column itself is not on screen, so a scale
        // placed early still avoids it. Once the rectangle is cleared, no further child can
        // intersect it.
        if (widget && widget != this && !widget->isWindow() && widget->isVisibleTo(column_) &&
            widget->geometry().intersects(place_.rect)) {
            place_.rect = QRect();
        }
    }
    if (place_.rect.isEmpty()) {
        hide();
        return;
    }
    setGeometry(place_.rect);
    // It lies outside the layout, so it has to be lifted over its siblings by hand.
    raise();
    show();
    update();
}

void ReadingScale::paintEvent(QPaintEvent*)
{
    if (!reading_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (place_.orientation == Qt::Vertical) {
        // The lying scale turned a quarter left: -1 at the bottom, the
        // words read upwards.
        painter.translate(0, height());
        // A lying point (a, b) lands at (b, height - a), so a = 0 is the bottom edge, and length
        // and thickness swap in the call below.
        painter.rotate(-90);
        paint_lying(painter, height(), width());
    } else {
        paint_lying(painter, width(), height());
    }
}

void ReadingScale::paint_lying(QPainter& painter, int along, int across) const
{
    const CoefficientFigures& figures = reading_->figures;
    const ReadingTexts& texts = reading_->texts(english_);
    const QString sentence = from_utf8(texts.sentence);
    // As large as the thickness allows, while the reading still fits along.
    const Sizes smallest = sizes(1.0);
    const double sentence_width = QFontMetrics(smallest.sentence).horizontalAdvance(sentence);
    // The tighter direction decides. With a smallest content of 50, a thickness of 64 allows 60 /
    // 50 = 1.2; a length of 408 with a sentence of 320 allows 400 / 320 = 1.25, so the factor is
    // 1.2. Below 1.0 the fonts stop shrinking and the sentence is elided instead.
    const double factor = std::clamp(
        std::min((across - 4.0) / smallest.content, (along - 2.0 * kEndPadding) / sentence_width),
        1.0, kLargest);
    const Sizes chosen = sizes(factor);
    const QFont& mark_font = chosen.marks;
    const QFont& sentence_font = chosen.sentence;
    const int scale_thickness = chosen.scale;
    const QFontMetrics marks(mark_font);
    const QFontMetrics words(sentence_font);
    // Centres the three rows across the thickness, starting at the edge if they are thicker than
    // it.
    int y = std::max(0, (across - chosen.content) / 2);

    // The numbers stand just outside the scale's ends.
    const QString minus_one = QStringLiteral("−1");
    const QString one = QStringLiteral("1");
    const double x0 = kEndPadding + marks.horizontalAdvance(minus_one) + 4;
    const double x1 = along - kEndPadding - marks.horizontalAdvance(one) - 4;
    // Maps -1 to 1 onto x0 to x1: with ends at 20 and 220, 0.5 lands at 170. Values outside the
    // range stick to the nearer end, so nothing is drawn past the scale.
    const auto at = [x0, x1](double value) {
        return x0 + (std::clamp(value, -1.0, 1.0) + 1.0) / 2.0 * (x1 - x0);
    };

    // Marks.
    painter.setFont(mark_font);
    painter.setPen(kMarkColour);
    const int mark_height = marks.height();
    const QString clustered = from_utf8(texts.clustered);
    const QString random = from_utf8(texts.random);
    const QString even = from_utf8(texts.even);
    painter.drawText(QRectF(x0 - 2, y, along, mark_height), Qt::AlignLeft | Qt::AlignVCenter,
                     clustered);
    // "random" stands over random chains' median for this many segments,
    // moved aside as far as needed to keep clear of the end words, and left
    // out where there is no room (the tick below still marks the place).
    const double random_at = at(figures.random_median.value_or(0.0));
    const double random_width = marks.horizontalAdvance(random) + 4;
    const double first_free = x0 + marks.horizontalAdvance(clustered) + 6;
    const double last_free = x1 - marks.horizontalAdvance(even) - 6;
    // The test also guards std::clamp, whose lower bound must not exceed its upper one. With 80 to
    // 160 free and a width of 50, a median at 90 would start the word at 65; it is moved to 80.
    if (last_free - first_free >= random_width) {
        const double left = std::clamp(random_at - random_width / 2, first_free, last_free - random_width);
        painter.drawText(QRectF(left, y, random_width, mark_height), Qt::AlignCenter, random);
    }
    painter.drawText(QRectF(0, y, x1 + 2, mark_height), Qt::AlignRight | Qt::AlignVCenter, even);
    y += mark_height + 1;

    // Scale: band, axis and ticks, end numbers.
    const double middle = y + scale_thickness / 2.0;
    // The band is painted first so that the axis, ticks and interval stay visible on it; a very
    // narrow one still gets a pixel of width.
    if (figures.chance_band) {
        const double left = at(figures.chance_band->low);
        const double right = at(figures.chance_band->high);
        painter.fillRect(QRectF(left, y + 1, std::max(1.0, right - left), scale_thickness - 2),
                         kBandColour);
    }
    painter.setPen(QPen(kAxisColour, 1));
    painter.drawLine(QPointF(x0, middle), QPointF(x1, middle));
    for (double tick : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        const double reach = tick == -1.0 || tick == 1.0 ? scale_thickness / 2.0 : 3;
        painter.drawLine(QPointF(at(tick), middle - reach), QPointF(at(tick), middle + reach));
    }
    painter.setPen(QPen(kMarkColour, 1.5));
    painter.drawLine(QPointF(random_at, y), QPointF(random_at, y + scale_thickness));
    painter.setPen(kMarkColour);
    painter.drawText(QRectF(kEndPadding, y, x0 - kEndPadding - 3, scale_thickness),
                     Qt::AlignRight | Qt::AlignVCenter, minus_one);
    painter.drawText(QRectF(x1 + 3, y, along - x1, scale_thickness),
                     Qt::AlignLeft | Qt::AlignVCenter, one);

    // Interval as a bar with end caps, then the coefficient as a dot, or
    // as an arrowhead at the clustered end when it lies beyond -1.
    if (figures.interval) {
        const double left = at(figures.interval->low);
        const double right = at(figures.interval->high);
        // Flat caps end the bar exactly at the interval's limits, where the default cap would add
        // half the pen's width.
        painter.setPen(QPen(kIntervalColour, 2.5, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(left, middle), QPointF(right, middle));
        painter.setPen(QPen(kIntervalColour, 1.5, Qt::SolidLine, Qt::FlatCap));
        if (figures.interval->low < -1.0) {
            // It runs on past the scale's clustered end: an open arrow there, not a cap.
            painter.drawLine(QPointF(left + 5, middle - 4), QPointF(left - 1, middle));
            painter.drawLine(QPointF(left - 1, middle), QPointF(left + 5, middle + 4));
        } else {
            painter.drawLine(QPointF(left, middle - 4), QPointF(left, middle + 4));
        }
        painter.drawLine(QPointF(right, middle - 4), QPointF(right, middle + 4));
    }
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(kDotColour);
    // A coefficient of -1.2 would be clamped onto -1 and read as exactly that, so it gets the
    // arrowhead instead. The white outline sets either shape off from the bar beneath.
    if (figures.coef >= -1.0) {
        painter.drawEllipse(QPointF(at(figures.coef), middle), 5.0, 5.0);
    } else {
        QPainterPath arrow;
        arrow.moveTo(x0 - 3, middle);
        arrow.lineTo(x0 + 7, middle - 6);
        arrow.lineTo(x0 + 7, middle + 6);
        arrow.closeSubpath();
        painter.drawPath(arrow);
    }
    painter.setBrush(Qt::NoBrush);
    y += scale_thickness + 1;

    // The reading; the whole of it is also the accessible name and tooltip.
    painter.setFont(sentence_font);
    painter.setPen(Qt::black);
    const int room = along - 2 * kEndPadding;
    painter.drawText(QRect(kEndPadding, y, room, words.height()), Qt::AlignCenter,
                     words.elidedText(sentence, Qt::ElideRight, room));
}

}  // namespace vantrel
